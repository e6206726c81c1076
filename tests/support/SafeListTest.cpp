/*
 * Checks who owns the items of a TSafeList and when they are freed: on removal, on clearing, on
 * assignment or with the list itself. The items log their names as they are destroyed, so a test
 * can compare the order and the moment of each free. The log has to outlive the items, so the
 * tests declare it before their lists. Calls that fail must leave both the entries and the log as
 * they were.
 */
#include "support/Class_SafeList.h"

#include "platform/core/Exceptions.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An item that records its destruction in a log shared by the test.
class TTracked : public TPersistent {
    MIRELLE_CLASS_NAME(TTracked)

public:
    // Without an owner an item logs its bare name; with one it adds the list's count, as in "b@3".
    TTracked(QStringList& log, QString name, const TSafeList* owner = nullptr)
        : FLog(log), FName(std::move(name)), FOwner(owner) {}
    // Calls back into the list while the list is freeing this item, so Count has to work at that
    // moment.
    ~TTracked() override
    {
        // Records how many entries the owning list held while this item died.
        FLog << (FOwner ? QStringLiteral("%1@%2").arg(FName).arg(FOwner->Count()) : FName);
    }

private:
    // Kept by reference, so an item must not live longer than the log.
    QStringList& FLog;
    QString FName;
    const TSafeList* FOwner;
};

// A class that is no list and defines no Assign, as the source of assignments that must fail.
class TOther : public TPersistent {
    MIRELLE_CLASS_NAME(TOther)
};

} // namespace

TEST(SafeList, AddReturnsTheFormerCount)
{
    QStringList log;
    TSafeList list;
    EXPECT_EQ(list.Add(new TTracked(log, "a")), 0);
    EXPECT_EQ(list.Add(new TTracked(log, "b")), 1);
    EXPECT_EQ(list.Add(new TTracked(log, "c")), 2);
    EXPECT_EQ(list.Count(), 3);
}

TEST(SafeList, RemoveOfTheMiddleItemFreesItAndMovesTheRestDown)
{
    QStringList log;
    TSafeList list;
    auto* a = new TTracked(log, "a");
    auto* b = new TTracked(log, "b", &list);
    auto* c = new TTracked(log, "c");
    list.Add(a);
    list.Add(b);
    list.Add(c);

    // The result is the index that b had, not the new count.
    EXPECT_EQ(list.Remove(b), 1);
    // b died while its entry was still in the list (3 entries).
    EXPECT_EQ(log, QStringList{"b@3"});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), a);
    EXPECT_EQ(list.Items(1), c);
}

TEST(SafeList, EveryItemIsFreedExactlyOnce)
{
    QStringList log;
    {
        TSafeList list;
        for (const char* name : {"a", "b", "c"})
            list.Add(new TTracked(log, name));
        // Frees only a; b and c are left to the list's destructor at the end of the block, which
        // must not free a again.
        list.Delete(0);
        EXPECT_EQ(log, QStringList{"a"});
    }
    EXPECT_EQ(log, (QStringList{"a", "b", "c"}));
}

TEST(SafeList, ClearFreesFromIndexZeroUpAndSkipsNilEntries)
{
    QStringList log;
    TSafeList list;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    list.Add(new TTracked(log, "a", &list));
    list.Add(nullptr);
    list.Add(new TTracked(log, "c", &list));
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    // Both items saw three entries: the nil one counts, and no entry leaves the list before the
    // last item is freed.
    EXPECT_EQ(log, (QStringList{"a@3", "c@3"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(SafeList, IndexOfIsIdentityNotEquality)
{
    QStringList log;
    TSafeList list;
    auto* a = new TTracked(log, "a");
    list.Add(a);
    // Has the same name as a but is never added, so it is freed by its scope and not by the list.
    TTracked lookalike(log, "a");
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(&lookalike), -1);
    // The list holds no nil entry, so a search for nil finds nothing.
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(SafeList, BadIndicesFailWithTheIndexAndFreeNothing)
{
    QStringList log;
    TSafeList list;
    list.Add(new TTracked(log, "a"));
    list.Add(new TTracked(log, "b"));

    struct Case {
        const char* what;
        std::function<void()> action;
        QString message;
    };
    // Lives until the end of the test, so its own log entry comes after the checks for an empty
    // log.
    TTracked stranger(log, "stranger");
    // Each action runs against the same two-item list, which works only because a failed call
    // changes nothing. Removing a stranger reports -1, the index that a search without a result
    // gives.
    const Case cases[] = {
        {"Items(-1)", [&] { list.Items(-1); }, "List index out of bounds (-1)"},
        {"Items(Count)", [&] { list.Items(2); }, "List index out of bounds (2)"},
        {"Delete(2)", [&] { list.Delete(2); }, "List index out of bounds (2)"},
        {"Delete(-7)", [&] { list.Delete(-7); }, "List index out of bounds (-7)"},
        {"Remove(stranger)", [&] { list.Remove(&stranger); }, "List index out of bounds (-1)"},
        {"SetCapacity below Count", [&] { list.SetCapacity(1); }, "List capacity out of bounds (1)"},
        {"SetCapacity above the bound", [&] { list.SetCapacity(134217728); },
         "List capacity out of bounds (134217728)"},
        {"SetCapacity negative", [&] { list.SetCapacity(-1); }, "List capacity out of bounds (-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.action), c.message);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(list.Count(), 2);
    }
    // The table compares messages; this pins down the exception type.
    EXPECT_THROW(list.Items(5), EListError);
}

TEST(SafeList, SetCapacityWithinBoundsKeepsTheItems)
{
    QStringList log;
    TSafeList list;
    list.Add(new TTracked(log, "a"));
    // A capacity equal to the count is the lowest one allowed.
    list.SetCapacity(1);
    list.SetCapacity(1000);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST(SafeList, AssignMovesTheItemsOutOfTheSource)
{
    QStringList log;
    TSafeList source;
    auto* a = new TTracked(log, "a");
    auto* b = new TTracked(log, "b");
    source.Add(a);
    source.Add(b);
    {
        TSafeList dest;
        dest.Add(new TTracked(log, "old"));
        // The destination first gives up its old item, then takes over the pointers. The source
        // must end up empty, or both lists would free the same objects.
        dest.Assign(&source);
        EXPECT_EQ(log, QStringList{"old"});
        EXPECT_EQ(source.Count(), 0);
        ASSERT_EQ(dest.Count(), 2);
        EXPECT_EQ(dest.Items(0), a);
        EXPECT_EQ(dest.Items(1), b);

        // Has to be a special case: emptying the destination first would free the very items it is
        // about to take.
        dest.Assign(&dest);
        EXPECT_EQ(dest.Count(), 2);
    }
    // Each object had one owner: freed once, by the destination.
    EXPECT_EQ(log, (QStringList{"old", "a", "b"}));
}

TEST(SafeList, AssignFromAnythingButAListFails)
{
    QStringList log;
    TSafeList list;
    list.Add(new TTracked(log, "a"));
    TOther other;
    // The source is refused before anything is freed, so the list still holds its item afterwards.
    EXPECT_EQ(ErrorOf([&] { list.Assign(&other); }), "Cannot assign a TOther to a TSafeList");
    EXPECT_EQ(ErrorOf([&] { list.Assign(nullptr); }), "Cannot assign a nil to a TSafeList");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST(Persistent, AssignBetweenUnrelatedClassesFails)
{
    // Even two objects of one class fail here, because TOther brings no Assign that would copy
    // anything.
    TOther a, b;
    EXPECT_EQ(ErrorOf([&] { a.Assign(&b); }), "Cannot assign a TOther to a TOther");
}
