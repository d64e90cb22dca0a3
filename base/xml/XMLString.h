#pragma once

#include <cstdint>

// A counted byte range, the key of a document's name table. The bytes need no
// terminator, so names can be looked up straight from the text being parsed.
struct CXMLString
{
    const char* bytes = nullptr;
    uint32_t length = 0;
};
