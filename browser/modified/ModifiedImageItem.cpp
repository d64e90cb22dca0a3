#include "base/core/Platform.h"

#include "browser/modified/ModifiedImageItem.h"

#include "browser/items/ImageItem.h"

CModifiedImageItem::CModifiedImageItem(CImageItem* item) : m_item(item)
{
    // The states of a deciphered image would reach the disk in the clear.
    m_history.SetKeepInMemory(item != nullptr && item->IsEncrypted());
}

CModifiedImageItem::CModifiedImageItem(const CModifiedImageItem& other) : CModifiedImageItem(other.m_item) {}

CModifiedImageItem::~CModifiedImageItem() = default;
