/*
 * Checks lookup of observables by name and value type. The fixture fills one table with two stored
 * properties and one pass-through, and keeps handles to the same observables so that tests can
 * compare identity and write behind the table's back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/observable/PropertyTable.h"

using KelCommon::Core::ObservableData;
using KelCommon::Core::PropertyTable;

class PropertyTableTest : public testing::Test {
protected:
    PropertyTableTest() {
        table.Add("Visible", visible);
        table.Add("LabelTitle", title);
        // The callback runs at lookup time, so it returns whatever source holds then, not what it
        // held when added.
        table.AddPassThrough<int>("Balance", [this] { return source; });
    }

    ObservableData<bool> visible{false};
    ObservableData<std::string> title{"Hello"};
    // Starts as an empty handle, so "Balance" is a known name that yields nothing until a test
    // assigns source.
    ObservableData<int> source = nullptr;
    PropertyTable table;
};

TEST_F(PropertyTableTest, FindsTheSameObservableByNameAndType) {
    ObservableData<bool> found = table.Find<bool>("Visible");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found == visible);
    const ObservableData<std::string> label = table.Find<std::string>("LabelTitle");
    ASSERT_TRUE(label);
    EXPECT_EQ(label.Value(), "Hello");
}

TEST_F(PropertyTableTest, AWrongTypeOrNameFindsNothingAndCanBeToldApart) {
    EXPECT_FALSE(table.Find<int>("Visible"));
    EXPECT_FALSE(table.Find<bool>("visible"));  // names are case-sensitive
    EXPECT_TRUE(table.Has("Visible"));
    EXPECT_FALSE(table.Has("Missing"));
    EXPECT_EQ(*table.TypeOf("Visible"), typeid(bool));
    EXPECT_EQ(table.TypeOf("Missing"), nullptr);
}

TEST_F(PropertyTableTest, PassThroughPropertiesAreReadOnEveryLookup) {
    EXPECT_TRUE(table.Has("Balance"));
    EXPECT_FALSE(table.Find<int>("Balance"));
    EXPECT_EQ(table.FindUntyped("Balance"), nullptr);
    source = ObservableData<int>(120);
    EXPECT_TRUE(table.Find<int>("Balance") == source);
}

TEST_F(PropertyTableTest, UntypedLookupGivesTheValueTypeAndText) {
    const auto untyped = table.FindUntyped("Visible");
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->ValueType(), typeid(bool));
    EXPECT_EQ(untyped->ValueText(), "False");
    visible.SetValue(true);
    // The handle fetched before the write shows the new value, so it is a live view and not a
    // snapshot.
    EXPECT_EQ(untyped->ValueText(), "True");
    // The count includes the pass-through even though its source is empty.
    EXPECT_EQ(table.Names().size(), 3u);
}
