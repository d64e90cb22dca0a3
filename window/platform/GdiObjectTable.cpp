#include "base/core/Platform.h"

#include "window/platform/GdiObjectTable.h"

#include <new>

int CGdiObjectTable::Add(int key, HGDIOBJ object)
{
    CGdiObject<HGDIOBJ> owner(object);
    try {
        m_objects.push_back(std::move(owner));
        const int position = static_cast<int>(m_objects.size()) - 1;
        m_index.emplace(key, position);
        return position;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

HGDIOBJ CGdiObjectTable::Get(int key) const
{
    const int position = IndexOf(key);
    return position >= 0 ? m_objects[static_cast<size_t>(position)].Get() : nullptr;
}

int CGdiObjectTable::IndexOf(int key) const
{
    const auto found = m_index.find(key);
    return found != m_index.end() ? found->second : -1;
}

void CGdiObjectTable::Set(int key, HGDIOBJ object)
{
    const int position = IndexOf(key);
    if (position < 0) {
        Add(key, object);
        return;
    }
    // Attach deletes the previous object unless it is the same one.
    m_objects[static_cast<size_t>(position)].Attach(object);
}

void CGdiObjectTable::Remove(int key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return;
    const int position = found->second;
    m_index.erase(found);
    m_objects.erase(m_objects.begin() + position);
    for (auto& entry : m_index) {
        if (entry.second > position)
            --entry.second;
    }
}

void CGdiObjectTable::Clear()
{
    m_objects.clear();
    m_index.clear();
}
