#include "base/core/Platform.h"

#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/containers/PositionContext.h"
#include "browser/containers/SortContext.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/items/ImageData.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::CFakeImage;
using test::MakeItem;
using test::SourceSpec;

namespace {

// Every notification as "name(argument)", in order.
class CRecordingItemObserver : public CImageItemContainerObserver
{
public:
    std::vector<std::string> calls;

    int OnCleared() override { return Record("cleared", -1); }
    int OnItemAdded(int position) override { return Record("added", position); }
    int OnItemInserted(int position) override { return Record("inserted", position); }

private:
    int Record(const char* name, int argument)
    {
        calls.push_back(argument < 0 ? std::string(name)
                                     : std::string(name) + "(" + std::to_string(argument) + ")");
        // A failing answer that the container must not act on.
        return -1;
    }
};

CImageItem* ItemWithUri(const wchar_t* uri, int* releases = nullptr)
{
    SourceSpec spec;
    spec.uri = uri;
    return MakeItem(spec, releases);
}

TEST(ImageItemContainer, NotificationsCarryThePositions)
{
    CImageItemContainer container;
    CRecordingItemObserver observer;
    EXPECT_EQ(container.Initialize(), 0);
    container.Subscribe(&observer);
    CImageItem* a = ItemWithUri(L"a");
    CImageItem* b = ItemWithUri(L"b");
    CImageItem* c = ItemWithUri(L"c");
    EXPECT_TRUE(container.Add(a));
    EXPECT_TRUE(container.Add(b));
    EXPECT_TRUE(container.InsertAt(1, c));
    EXPECT_TRUE(container.InsertAt(3, ItemWithUri(L"d")));
    EXPECT_EQ(container.GetItem(1), c);
    EXPECT_EQ(container.Find(b), 2);
    // A removal is the controller's to report.
    EXPECT_TRUE(container.RemoveAt(0));
    container.Clear();
    const std::vector<std::string> expected = {"added(0)", "added(1)", "inserted(1)", "inserted(3)",
                                               "cleared"};
    EXPECT_EQ(observer.calls, expected);
    EXPECT_EQ(container.GetCount(), 0);
}

TEST(ImageItemContainer, BadPositionsAndNullsChangeNothing)
{
    CImageItemContainer container;
    CRecordingItemObserver observer;
    container.Subscribe(&observer);
    int releases = 0;
    container.Add(ItemWithUri(L"only", &releases));
    observer.calls.clear();

    EXPECT_FALSE(container.Add(nullptr));
    EXPECT_FALSE(container.InsertAt(0, nullptr));
    CImageItem* stray = ItemWithUri(L"stray");
    EXPECT_FALSE(container.InsertAt(-1, stray));
    EXPECT_FALSE(container.InsertAt(2, stray));
    delete stray;
    EXPECT_FALSE(container.RemoveAt(1));
    EXPECT_FALSE(container.RemoveAt(-1));
    EXPECT_EQ(container.GetItem(1), nullptr);
    EXPECT_EQ(container.GetItem(-1), nullptr);
    EXPECT_EQ(container.Find(nullptr), -1);
    EXPECT_EQ(container.GetCount(), 1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(observer.calls.empty());
}

TEST(ImageItemContainer, OneObserverAtATime)
{
    CImageItemContainer container;
    CRecordingItemObserver first, second;
    container.Subscribe(&first);
    container.Subscribe(&second);
    container.Add(ItemWithUri(L"x"));
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_FALSE(container.Unsubscribe(&first));
    EXPECT_TRUE(container.Unsubscribe(&second));
    container.Add(ItemWithUri(L"y"));
    EXPECT_EQ(second.calls.size(), 1u);
    // Without an observer the operations still succeed.
    container.Clear();
    EXPECT_EQ(container.GetCount(), 0);
}

TEST(ImageItemContainer, DestructionDeletesEveryItemOnce)
{
    int releases = 0;
    {
        CImageItemContainer container;
        for (int i = 0; i < 5; ++i)
            container.Add(ItemWithUri(L"x", &releases));
    }
    EXPECT_EQ(releases, 5);
}

TEST(ImageItemContainer, FindsByUriIgnoringCase)
{
    CImageItemContainer container;
    const wchar_t* uris[] = {L"C:\\a.jpg", L"C:\\b.jpg", L"C:\\A.JPG", L"C:\\c.jpg"};
    for (const wchar_t* uri : uris)
        container.Add(ItemWithUri(uri));
    container.Add(new CImageItem);

    struct Case
    {
        const wchar_t* uri;
        int n;
        int all;
        int last;
    };
    const Case cases[] = {
        {L"c:\\A.jpg", 5, 0, 2},   {L"C:\\b.jpg", 2, 1, -1}, {L"C:\\b.jpg", 4, 1, 1},
        {L"C:\\b.jpg", 100, 1, 1}, {L"C:\\b.jpg", 0, 1, -1}, {L"C:\\b.jpg", -3, 1, -1},
        {L"", 5, -1, -1},          {nullptr, 5, -1, -1},     {L"C:\\none.jpg", 5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(container.FindByUri(c.uri), c.all);
        EXPECT_EQ(container.FindByUriInLast(c.uri, c.n), c.last);
    }
}

// The two caches share one implementation and differ in their observer.
template <typename Observer> class CRecordingDataObserver : public Observer
{
public:
    std::vector<std::string> calls;

    int OnCleared() override { return Record("cleared", -1); }
    int OnDataRemoved(int itemIndex) override { return Record("removed", itemIndex); }
    int OnDataAdded(int position) override { return Record("added", position); }

private:
    int Record(const char* name, int argument)
    {
        calls.push_back(argument < 0 ? std::string(name)
                                     : std::string(name) + "(" + std::to_string(argument) + ")");
        return -1;
    }
};

CImageData* DataFor(int itemIndex, int* releases)
{
    CImageData* data = new CImageData;
    data->SetIndex(itemIndex);
    data->SetImage(new CFakeImage(1, 1, releases));
    return data;
}

template <typename Container, typename Observer> void CheckDataContainer()
{
    int releases = 0;
    {
        Container container;
        CRecordingDataObserver<Observer> observer;
        EXPECT_EQ(container.Initialize(), 0);
        container.Subscribe(&observer);
        CImageData* first = DataFor(40, &releases);
        CImageData* second = DataFor(7, &releases);
        CImageData* third = DataFor(12, &releases);
        EXPECT_TRUE(container.Add(first));
        EXPECT_TRUE(container.Add(second));
        EXPECT_TRUE(container.Add(third));
        EXPECT_FALSE(container.Add(nullptr));
        EXPECT_EQ(container.Find(second), 1);
        // The removal reports the item index the entry carried, not the
        // entry's position.
        EXPECT_TRUE(container.RemoveAt(1));
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(container.RemoveAt(2));
        EXPECT_FALSE(container.RemoveAt(-1));
        EXPECT_TRUE(container.Remove(third));
        EXPECT_FALSE(container.Remove(third));
        EXPECT_FALSE(container.Remove(nullptr));
        EXPECT_TRUE(container.DeleteQuietly(first));
        EXPECT_FALSE(container.DeleteQuietly(first));
        EXPECT_EQ(container.GetCount(), 0);
        container.Add(DataFor(3, &releases));
        container.Clear();
        container.Add(DataFor(4, &releases));
        const std::vector<std::string> expected = {"added(0)",    "added(1)", "added(2)", "removed(7)",
                                                   "removed(12)", "added(0)", "cleared",  "added(0)"};
        EXPECT_EQ(observer.calls, expected);
        EXPECT_EQ(container.GetAt(0)->GetIndex(), 4);
    }
    // Every image released once, the last one by the destructor.
    EXPECT_EQ(releases, 5);
}

TEST(ImageDataContainer, FullImageCacheNotifiesAndOwns)
{
    CheckDataContainer<CImageDataContainer, CImageDataContainerObserver>();
}

TEST(ImageDataContainer, ThumbnailCacheNotifiesAndOwns)
{
    CheckDataContainer<CThumbnailImageDataContainer, CThumbnailImageDataContainerObserver>();
}

TEST(SortAndPositionContexts, DefaultsAndCopies)
{
    CSortContext sort;
    EXPECT_EQ(sort.GetKind(), 0);
    EXPECT_EQ(sort.GetSortedKind(), 0);
    EXPECT_EQ(sort.GetAttribute(), 0);
    EXPECT_TRUE(sort.IsAscending());
    sort.SetKind(8);
    sort.SetSortedKind(2);
    sort.SetAttribute(17);
    sort.SetAscending(false);
    CSortContext copy(sort);
    CSortContext assigned;
    assigned = sort;
    for (const CSortContext* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetKind(), 8);
        EXPECT_EQ(c->GetSortedKind(), 2);
        EXPECT_EQ(c->GetAttribute(), 17);
        EXPECT_FALSE(c->IsAscending());
    }
    CPositionContext position;
    EXPECT_EQ(position.GetPosition(), -1);
    EXPECT_EQ(position.GetAnchor(), -1);
    position.SetPosition(3);
    position.SetAnchor(9);
    EXPECT_EQ(position.GetPosition(), 3);
    EXPECT_EQ(position.GetAnchor(), 9);
}

} // namespace
