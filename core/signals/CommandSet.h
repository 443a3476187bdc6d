#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace KelCommon::Core {

// The string commands one receiver acts on (a button's key, a signal another model sends),
// declared next to the receiver so that data sending commands can be checked against it:
//   inline constexpr CommandSet kParkingAreaCommands{"ModelParkingArea", "upgrade"};
class CommandSet {
public:
    static constexpr std::size_t kMost = 12;

    template <typename... Names>
    constexpr CommandSet(std::string_view receiver, Names... names)
        : _receiver(receiver), _names{std::string_view(names)...}, _count(sizeof...(Names)) {
        static_assert(sizeof...(Names) <= kMost, "raise CommandSet::kMost");
    }

    std::string_view Receiver() const { return _receiver; }
    bool Has(std::string_view command) const;
    // "a, b, c", for messages.
    std::string Names() const;

    // True for a command of the set; any other logs a warning naming the receiver (at `where`,
    // when given), the command and the ones it takes.
    bool Accept(std::string_view command, std::string_view where = {}) const;

private:
    std::string_view _receiver;
    std::array<std::string_view, kMost> _names;
    std::size_t _count;
};

}  // namespace KelCommon::Core
