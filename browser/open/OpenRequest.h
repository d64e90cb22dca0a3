#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <cstdint>

// What to open: the sources to browse, in order, the item to select once
// the browse holds it, and whether the opened location stays out of the
// open history and "LastAddress". Every way of opening a location fills one;
// it is copied by assignment.
class COpenRequest
{
public:
    CStringArray addresses;
    // 1 when nameToSelect is to be selected once the browse holds it.
    int32_t selectName = 0;
    CString nameToSelect;
    // 1 keeps the opened location out of "LastAddress" and the open history
    // (the command-line switch "/h").
    int32_t dontRemember = 0;

    COpenRequest() = default;
    COpenRequest(const COpenRequest& other) = default;
    COpenRequest& operator=(const COpenRequest& other) = default;
    // A null address gives a request without addresses.
    explicit COpenRequest(const wchar_t* address, int32_t dontRememberFlag = 0);
    explicit COpenRequest(const CStringArray& addressList, int32_t dontRememberFlag = 0);

    void Clear();
};
