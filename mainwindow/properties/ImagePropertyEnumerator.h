#pragma once

#include "base/core/Platform.h"

class CImageController;
class IAttribute;

// Receives the properties of one item as label and value pairs; the file
// properties dialog and the information window fill their lists from it.
class CImagePropertyEnumeratorCallback
{
public:
    // The answer does not stop the enumeration.
    virtual int OnProperty(IAttribute* attribute, const wchar_t* label, const wchar_t* value) = 0;

protected:
    ~CImagePropertyEnumeratorCallback() = default;
};

// Lists one browsed item's properties in a fixed order: its name, its
// decrypted name, the decoded image's own facts when the full image is
// loaded, its metadata, and its description. Window-thread only, like the
// controller it reads.
class CImagePropertyEnumerator
{
public:
    CImagePropertyEnumerator() = default;
    virtual ~CImagePropertyEnumerator() = default;

    CImagePropertyEnumerator(const CImagePropertyEnumerator&) = delete;
    CImagePropertyEnumerator& operator=(const CImagePropertyEnumerator&) = delete;

    // 0 when the controller or the callback is missing or no item has the
    // index; else 1 after every property was passed on.
    int Enumerate(CImageController* controller, int index, CImagePropertyEnumeratorCallback* callback);

private:
    static int OnAttribute(IAttribute* attribute, void* user);
    void Pass(IAttribute* attribute);

    CImagePropertyEnumeratorCallback* m_callback = nullptr;
    int m_imagePropertiesGiven = 0;
};
