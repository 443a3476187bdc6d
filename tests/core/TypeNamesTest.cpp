/*
 * Checks the readable names given to C++ types, both declared by macro and derived from the type
 * itself. The sample types cover nesting, templates and unnamed namespaces, where cutting a name
 * at its last dot or scope could go wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/TypeNames.h"

namespace Core::Sample {
struct Declared {};
KEL_TYPE_NAME(Declared, "Core.Sample.Declared")
struct Plain {
    struct Nested {};
};
template <typename T>
struct Box {};
}  // namespace Core::Sample

using KelCommon::Core::FullTypeNameOf;
using KelCommon::Core::ShortNameOf;
using KelCommon::Core::TypeNames;

TEST(TypeNames, DeclaredNamesWinAndOthersComeFromTheCppName) {
    EXPECT_EQ(TypeNames<Core::Sample::Declared>::Full(), "Core.Sample.Declared");
    EXPECT_EQ(TypeNames<Core::Sample::Declared>::Short(), "Declared");
    EXPECT_EQ(TypeNames<Core::Sample::Plain>::Full(), "Core.Sample.Plain");
    EXPECT_EQ(TypeNames<Core::Sample::Plain::Nested>::Short(), "Nested");
    EXPECT_EQ(TypeNames<std::string>::Full(), "string");
    EXPECT_EQ(TypeNames<std::string>::Short(), "string");
}

TEST(TypeNames, ShortNamesSkipTemplateArguments) {
    // The dots inside the angle brackets must not count: cutting at the last one would leave
    // "Plain>".
    EXPECT_EQ(TypeNames<Core::Sample::Box<Core::Sample::Plain>>::Short(), "Box<Core.Sample.Plain>");
    EXPECT_EQ(ShortNameOf("(anonymous namespace).Local"), "Local");
    EXPECT_EQ(ShortNameOf("Top"), "Top");
}

namespace {
struct Base {
    // The virtual destructor makes Base polymorphic, which typeid needs to see the dynamic type
    // through a reference.
    virtual ~Base() = default;
};
}  // namespace
namespace Core::Sample {
struct Derived : Base {};
}  // namespace Core::Sample

TEST(TypeNames, AnObjectIsNamedByItsDynamicType) {
    Core::Sample::Derived derived;
    const Base& base = derived;
    EXPECT_EQ(FullTypeNameOf(base), "Core.Sample.Derived");
}
