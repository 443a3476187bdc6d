/*
 * Feeds faulty prefab texts to the prefab store and checks that loading is refused with a message
 * naming the file and the place in it. Most faults are rows of one parameterised test; template
 * cycles, several errors in one file, extreme nesting and unknown names have tests of their own.
 * Each test registers its texts under short names, starts capturing the log, and then triggers the
 * load, so the captured lines come from the load itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PrefabTestSupport.h"
#include "support/LogCapture.h"

namespace {

using prefab_testing::PrefabWorld;

// One row of the table: the prefab text to load and a fragment of the message it must cause.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* error;  // one logged line must contain this
};

// Names the case in test listings.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefabErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Loads the row's text as "t" and expects no prefab, at least one logged error containing the
// fragment, and an error list in the store. The level check uses "at least" because a single text
// may cause more than one error.
TEST_P(PrefabErrorTest, IsRefusedWithTheFileAndThePlace) {
    const ErrorCase& c = GetParam();
    PrefabWorld run;
    run.Add("t", c.text);
    // Present for every row, though only the row with a broken template child refers to it. That
    // row needs a template that exists but fails to load, as opposed to one that is missing.
    run.Add("broken", R"({"components": [{"type": "Nope"}]})");
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("t"), nullptr);
    // The first captured line is added to the failure output. The empty check comes first because
    // front() on an empty list is undefined.
    EXPECT_TRUE(log.Contains(c.error)) << "logged: " << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
    ASSERT_FALSE(run.Store().LastErrors().empty());
}

// Fragments may leave out the file name or the end of a message. Several numbers sit just past a
// limit: 3000000000 exceeds a 32-bit int, 1e39 exceeds a float but not a double, and 1e400 exceeds
// a double, so the parser itself rejects it by line and column. The layer 4294967297 is 2^32 + 1,
// which would wrap to the valid index 1 if it were narrowed before the range check. The lambda
// turns each name into a test name suffix, so names must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownComponent", R"({"components": [{"type": "Nope"}]})",
                  R"(t.json: /components/0/type: unknown component "Nope")"},
        ErrorCase{"MissingComponentType", R"({"components": [{"speed": 1}]})",
                  "t.json: /components/0/type: expected a component type name, found null"},
        ErrorCase{"UnknownField", R"({"components": [{"type": "Sample", "sped": 2}]})",
                  R"(t.json: /components/0/sped: unknown field "sped" of Sample (known: speed, count)"},
        ErrorCase{"WrongValueType",
                  R"({"children": [{}, {}, {"components": [{"type": "Sample", "speed": "fast"}]}]})",
                  R"(t.json: /children/2/components/0/speed: expected a number, found "fast")"},
        ErrorCase{"NotAWholeNumber", R"({"components": [{"type": "Sample", "count": 1.5}]})",
                  "/components/0/count: expected a whole number, found 1.5"},
        ErrorCase{"NumberTooBig", R"({"components": [{"type": "Sample", "count": 3000000000}]})",
                  "/components/0/count: expected a number that fits the field, found 3000000000"},
        ErrorCase{"FloatBeyondItsRange", R"({"components": [{"type": "Sample", "speed": 1e300}]})",
                  "/components/0/speed: expected a number that fits the field, found 1e+300"},
        ErrorCase{"VectorElementBeyondAFloat", R"({"transform": {"position": [0, 1e39, 0]}})",
                  "t.json: /transform/position/1: expected a number that fits the field, found 1e+39"},
        ErrorCase{"UniformScaleBeyondAFloat", R"({"transform": {"scale": -1e39}})",
                  "t.json: /transform/scale: expected a number that fits the field, found -1e+39"},
        ErrorCase{"WrongVectorSize", R"({"components": [{"type": "Sample", "offset": [1, 2]}]})",
                  "/components/0/offset: expected an array of 3 numbers, found an array of 2"},
        ErrorCase{
            "BadColour", R"({"components": [{"type": "Sample", "color": "#12345"}]})",
            R"(/components/0/color: expected a colour ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1), found "#12345")"},
        ErrorCase{"ColourOutOfRange", R"({"components": [{"type": "Sample", "color": [1, 2, 0]}]})",
                  "/components/0/color: expected a colour"},
        ErrorCase{"BadRotation", R"({"components": [{"type": "Sample", "turn": [0, 90]}]})",
                  "/components/0/turn: expected Euler angles in degrees [x, y, z], found an array of 2"},
        ErrorCase{"BadListElement", R"({"components": [{"type": "Sample", "list": [1, "x", 3]}]})",
                  R"(/components/0/list/1: expected a whole number, found "x")"},
        ErrorCase{"BadEnumName", R"({"components": [{"type": "Sample", "mode": "Medium"}]})",
                  R"(/components/0/mode: expected one of "Slow", "Fast", found "Medium")"},
        ErrorCase{"BadRecordField", R"({"components": [{"type": "Sample", "entries": [{"number": "x"}]}]})",
                  R"(/components/0/entries/0/number: expected a whole number, found "x")"},
        ErrorCase{"UnknownRecordField", R"({"components": [{"type": "Sample", "entries": [{"numbr": 1}]}]})",
                  R"(/components/0/entries/0/numbr: unknown field "numbr" of prefab_testing::Entry)"},
        ErrorCase{
            "DanglingReferenceOutOfThePrefab",
            R"({"components": [{"type": "Sample", "target": "../Desk/Target"}]})",
            R"(t.json: /components/0/target: dangling reference "../Desk/Target": it leads out of the prefab)"},
        ErrorCase{
            "DanglingReferenceToNoChild",
            R"({"name": "Garage", "children": [{"name": "Desk", "components": [{"type": "Sample", "object": "../Stand"}]}]})",
            R"(/children/0/components/0/object: dangling reference "../Stand": "Garage" has no child "Stand")"},
        ErrorCase{
            "ReferenceToAnObjectWithoutTheComponent",
            R"({"name": "Garage", "children": [{"name": "Desk"}], "components": [{"type": "Sample", "marker": "Desk"}]})",
            R"(/components/0/marker: dangling reference "Desk": "Desk" has no prefab_testing::Marker)"},
        ErrorCase{"MissingTemplateChild", R"({"children": [{"template": "nope"}]})",
                  R"(t.json: /children/0/template: missing template "nope")"},
        ErrorCase{"MissingTemplateField", R"({"components": [{"type": "Sample", "spawn": "nope"}]})",
                  R"(t.json: /components/0/spawn: missing template "nope")"},
        ErrorCase{"BrokenTemplateChild", R"({"children": [{"template": "broken"}]})",
                  R"(t.json: /children/0/template: template "broken" could not be loaded)"},
        ErrorCase{"UnknownLayer", R"({"layer": "Nope"})", R"(t.json: /layer: unknown layer "Nope")"},
        ErrorCase{"LayerIndexBeyondAnInt", R"({"layer": 4294967297})",
                  "t.json: /layer: expected a layer name or an index 0..31, found 4294967297"},
        ErrorCase{"ComponentEnabledNotABool", R"({"components": [{"type": "Sample", "enabled": 1}]})",
                  "t.json: /components/0/enabled: expected true or false, found 1"},
        ErrorCase{"NameNotAString", R"({"name": 3})", "t.json: /name: expected a string, found 3"},
        ErrorCase{"UnknownNodeKey", R"({"nmae": "x"})", R"(t.json: /nmae: unknown key "nmae")"},
        ErrorCase{"UnknownTransformKey", R"({"transform": {"postion": [0, 0, 0]}})",
                  R"(t.json: /transform/postion: unknown key "postion")"},
        ErrorCase{"ChildrenNotAnArray", R"({"children": {"name": "x"}})",
                  "t.json: /children: expected an array of objects, found an object"},
        ErrorCase{"TopLevelNotAnObject", R"([1, 2])", "t.json: /: expected an object, found an array of 2"},
        ErrorCase{"MalformedJson", "{\n  \"name\": \"x\",\n  oops\n}", "t.json: line 3, column 3: "},
        ErrorCase{"EmptyFile", "", "t.json: line 1, column 1: "},
        ErrorCase{"NumberBeyondADouble", "{\n  \"transform\": {\"scale\": 1e400}\n}",
                  "t.json: line 2, column 26: number overflow parsing '1e400'"}),
    [](const auto& param) { return std::string(param.param.name); });

// Loading a needs b, b needs c, and c needs a again while a is still being loaded. Without a check
// on the chain of templates in progress this would recurse without end.
TEST(PrefabErrorTest, ACycleOfTemplatesIsNamed) {
    PrefabWorld run;
    run.Add("a", R"({"children": [{"template": "b"}]})");
    run.Add("b", R"({"children": [{"template": "c"}]})");
    run.Add("c", R"({"children": [{"template": "a"}]})");
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("a"), nullptr);
    // The cycle is reported where it closes, in c, and the message spells out the whole chain
    // starting from the prefab that was asked for.
    EXPECT_TRUE(log.Contains("c.json: /children/0/template: cycle of templates: a → b → c → a"));
    // The failure also travels back up: a reports that its own child template b could not be
    // loaded, so the file that was requested is named too.
    EXPECT_TRUE(log.Contains(R"(a.json: /children/0/template: template "b" could not be loaded)"));
}

// The shortest possible cycle, with the chain closing on its first link.
TEST(PrefabErrorTest, ATemplateThatNamesItselfIsACycle) {
    PrefabWorld run;
    run.Add("self", R"({"children": [{"template": "self"}]})");
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("self"), nullptr);
    EXPECT_TRUE(log.Contains("cycle of templates: self → self"));
}

// One bad component type and two bad field values make three errors. Reading must go on to the
// next component after an unknown type, and to the next field after a bad value, or the count
// would fall short.
TEST(PrefabErrorTest, EveryErrorOfAFileIsReported) {
    PrefabWorld run;
    run.Add("t", R"({"components": [{"type": "Nope"}, {"type": "Sample", "speed": "x", "count": "y"}]})");
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("t"), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 3);
}

// Openings and closings are equal in number around one innermost empty object, so the text is
// well-formed JSON and the refusal must come from the depth of the objects. With 100000 levels,
// unbounded recursion over children could exhaust the call stack.
TEST(PrefabErrorTest, ObjectsNestedTooDeepAreRefusedRatherThanOverflowTheStack) {
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < kDepth; ++i) text += "]}";
    PrefabWorld run;
    run.Add("deep", text);
    testing_support::LogCapture log;
    EXPECT_EQ(run.Store().GetPrefab("deep"), nullptr);
    // Matches just the start of the place, since the full path repeats "/children/0" for each
    // level down to the one refused.
    EXPECT_TRUE(log.Contains("deep.json: /children/0/children/0/"));
    EXPECT_TRUE(log.Contains("objects nest deeper than"));
}

// Goes through the world rather than the store: asking for an unregistered name yields null and a
// logged message, which names the prefab instead of a place in a file.
TEST(PrefabErrorTest, AnUnknownPrefabNameIsAnError) {
    PrefabWorld run;
    testing_support::LogCapture log;
    EXPECT_EQ(run.world.Instantiate("nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("No prefab named \"nowhere\""));
}

}  // namespace
