#pragma once

#include "support/Class_Streamable.h"

#include <vector>

// An ordered list that owns the persistent objects in it: an item is freed
// when its entry is deleted or removed, when the list is cleared and when the
// list is destroyed. Whoever adds an object gives it up.
class TSafeList : public TStreamable {
    MIRELLE_CLASS(TSafeList, TStreamable)

public:
    static constexpr int MaxListSize = 134217727;

    TSafeList() = default;
    ~TSafeList() override;

    int Count() const { return static_cast<int>(FList.size()); }
    TPersistent* Items(int index) const;

    int Add(TPersistent* item);
    void Delete(int index);
    int Remove(TPersistent* item);
    int IndexOf(const TPersistent* item) const;
    void Clear();
    void SetCapacity(int capacity);

    // From another list: this list's items are freed and the source's items
    // move over, in order, so every object keeps exactly one owner.
    void Assign(TPersistent* source) override;

    // The custom property "List": every item's object record between a list
    // start and a list end.
    void DefineCustomProperties(TFiler& filer) override;
    // Appends the items read to the ones already held; those read before a
    // failure stay. While the list loads itself it first skips the property
    // name that SaveToWriter wrote; otherwise the caller has read it.
    void ReadList(TReader& reader);
    void WriteList(TWriter& writer);

private:
    void CheckIndex(int index) const;

    std::vector<TPersistent*> FList;
};
