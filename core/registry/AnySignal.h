#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/registry/ISignalHandler.h"
#include "core/text/TextForm.h"
#include "core/text/TypeNames.h"

namespace KelCommon::Core {

// The common base of everything a signal can be delivered to (models and states), so that
// delivery can look for the handler of the signal's type on any of them.
class SignalReceiver {
public:
    virtual ~SignalReceiver() = default;
};

// A signal on its way, with its static type kept: a view of the sender's value (valid during the
// call that carries it), delivered only to ISignalHandler of exactly that type.
class AnySignal {
public:
    template <typename T>
    explicit AnySignal(const T& signal) : _signal(&signal), _type(&TypeOps<T>::ops) {
        static_assert(!std::is_array_v<T> && !std::is_pointer_v<T>, "send text commands as std::string");
    }

    // The signal when it is of exactly type T, else nullptr.
    template <typename T>
    const T* As() const {
        return _type == &TypeOps<T>::ops ? static_cast<const T*>(_signal) : nullptr;
    }
    const std::type_info& Type() const { return _type->type; }

    // Calls the receiver's ISignalHandler of this signal's type; false when it has none.
    bool DeliverTo(SignalReceiver& receiver) const { return _type->deliver(_signal, receiver); }

    std::string_view ShortTypeName() const { return _type->shortName(); }
    // The text form traces print: a command as itself, an enumeration by member name, a record by
    // its own KelToText or else its full type name.
    std::string Text() const { return _type->text(_signal); }

private:
    struct Ops {
        const std::type_info& type;
        bool (*deliver)(const void*, SignalReceiver&);
        std::string_view (*shortName)();
        std::string (*text)(const void*);
    };

    template <typename T>
    struct TypeOps {
        static bool Deliver(const void* signal, SignalReceiver& receiver) {
            auto* handler = dynamic_cast<ISignalHandler<T>*>(&receiver);
            if (!handler) return false;
            handler->Signal(*static_cast<const T*>(signal));
            return true;
        }
        static std::string_view ShortName() { return TypeNames<T>::Short(); }
        static std::string Text(const void* signal) {
            const T& value = *static_cast<const T*>(signal);
            if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> && !HasCustomText<T>)
                return TypeNames<T>::Full();
            else
                return TextOf(value);
        }
        static constexpr Ops ops{typeid(T), &Deliver, &ShortName, &Text};
    };

    const void* _signal;
    const Ops* _type;
};

// Text in any form travels as a std::string signal, so ISignalHandler<std::string> receives it.
template <typename T>
concept CommandText = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>;

// Wraps `signal` with its static type (text as std::string) and hands it to `send`.
template <typename T, typename Send>
void SendSignal(const T& signal, Send&& send) {
    if constexpr (CommandText<T>) {
        const std::string command{std::string_view(signal)};
        send(AnySignal(command));
    } else {
        send(AnySignal(signal));
    }
}

}  // namespace KelCommon::Core
