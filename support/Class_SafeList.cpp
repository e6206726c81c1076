/*
 * Keeps raw pointers in a vector and frees them itself, so each path that drops an entry must
 * either delete the item or hand it on. Index checks go through CheckIndex, whose EListError
 * leaves the list untouched. When streamed, the items are written and read back as object records
 * through WriteObject and ReadObject.
 */
#include "support/Class_SafeList.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <memory>

TSafeList::~TSafeList()
{
    Clear();
}

void TSafeList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QCoreApplication::translate("SafeList", "List index out of bounds (%1)").arg(index));
}

TPersistent* TSafeList::Items(int index) const
{
    CheckIndex(index);
    return FList[static_cast<size_t>(index)];
}

int TSafeList::Add(TPersistent* item)
{
    if (Count() == MaxListSize)
        throw EListError(QCoreApplication::translate("SafeList", "List capacity out of bounds (%1)").arg(MaxListSize + 1));
    FList.push_back(item);
    return Count() - 1;
}

void TSafeList::Delete(int index)
{
    CheckIndex(index);
    // The item's destructor runs while its entry is still in the list.
    delete FList[static_cast<size_t>(index)];
    FList.erase(FList.begin() + index);
}

int TSafeList::Remove(TPersistent* item)
{
    const int index = IndexOf(item);
    // An item that is not in the list gives -1 here, which Delete rejects with EListError.
    Delete(index);
    return index;
}

int TSafeList::IndexOf(const TPersistent* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<size_t>(i)] == item)
            return i;
    return -1;
}

void TSafeList::Clear()
{
    for (TPersistent* item : FList)
        delete item;
    FList.clear();
    FList.shrink_to_fit();
}

void TSafeList::SetCapacity(int capacity)
{
    if (capacity < Count() || capacity > MaxListSize)
        throw EListError(QCoreApplication::translate("SafeList", "List capacity out of bounds (%1)").arg(capacity));
    // With 3 items and room for 10, a capacity of 5 takes the second branch, which asks to shrink
    // to the 3.
    if (static_cast<size_t>(capacity) > FList.capacity())
        FList.reserve(static_cast<size_t>(capacity));
    else
        FList.shrink_to_fit();
}

void TSafeList::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TSafeList*>(source);
    if (!other) {
        TStreamable::Assign(source);
        return;
    }
    // Clear would otherwise free the very items about to move.
    if (other == this)
        return;
    Clear();
    // Room is made before the pointers are copied, so a failed allocation leaves the source still
    // owning its items.
    SetCapacity(other->Count());
    FList.insert(FList.end(), other->FList.begin(), other->FList.end());
    other->FList.clear();
}

void TSafeList::DefineCustomProperties(TFiler& filer)
{
    TStreamable::DefineCustomProperties(filer);
    filer.DefineCustomProperty(
        QStringLiteral("List"), [this](TReader& reader) { ReadList(reader); },
        [this](TWriter& writer) { WriteList(writer); }, true);
}

void TSafeList::ReadList(TReader& reader)
{
    if (FLoading)
        reader.ReadName();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        std::unique_ptr<TPersistent> item = ReadObject(reader);
        // The pointer is released only once Add has taken it; if Add throws, the item is still
        // freed here.
        Add(item.get());
        item.release();
    }
    reader.ReadListEnd();
}

void TSafeList::WriteList(TWriter& writer)
{
    writer.WriteListBegin();
    for (TPersistent* item : FList)
        WriteObject(writer, item);
    writer.WriteListEnd();
}
