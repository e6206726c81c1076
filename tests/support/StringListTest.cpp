/*
 * Checks that a TStringList numbers its lines from zero, rejects indexes outside that range, and
 * replaces its own lines with the source's on Assign.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(StringList, LinesAreKeptInOrderAndIndexedFromZero)
{
    TStringList lines;
    EXPECT_EQ(lines.Add("one"), 0);
    EXPECT_EQ(lines.Add("two"), 1);
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(1), "two");
    // Two lines make 0 and 1 valid, so -1 and 2 are the nearest misses on either side.
    for (const int index : {-1, 2})
        EXPECT_EQ(ErrorOf([&] { lines.Strings(index); }), QStringLiteral("List index out of bounds (%1)").arg(index));
}

TEST(StringList, AssignCopiesTheLinesOfOtherStringsOnly)
{
    TStringList source;
    source.Add("a");
    source.Add("b");
    TStringList target;
    target.Add("old");
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Strings(0), "a");
    EXPECT_EQ(source.Count(), 2);
    // Clearing the target before reading the source would leave 0 lines here.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2);

    TPersistent other;
    EXPECT_EQ(ErrorOf([&] { target.Assign(&other); }), "Cannot assign a TPersistent to a TStringList");
    EXPECT_EQ(ErrorOf([&] { target.Assign(nullptr); }), "Cannot assign a nil to a TStringList");
}
