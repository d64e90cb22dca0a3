#pragma once

#include "base/core/Platform.h"

// What the image window knows of the browsed list: whether a list is shown
// (active), the item it shows (-1: none) and how many items the list has.
// A plain value; copying copies all three.
class CImageWindowContext
{
public:
    int GetActive() const { return m_active; }
    void SetActive(int active) { m_active = active != 0 ? 1 : 0; }
    int GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int index) { m_currentIndex = index < -1 ? -1 : index; }
    int GetItemCount() const { return m_itemCount; }
    void SetItemCount(int count) { m_itemCount = count < 0 ? 0 : count; }
    // Active, nothing current, no items: a browse that has just opened.
    void Reset(int active)
    {
        SetActive(active);
        m_currentIndex = -1;
        m_itemCount = 0;
    }

private:
    int m_active = 0;
    int m_currentIndex = -1;
    int m_itemCount = 0;
};
