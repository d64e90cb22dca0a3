#pragma once

#include <cstdint>
#include <cstring>

namespace test {

// The table slot of a virtual member function, read from the pointer to
// member as g++ lays it out (the Itanium C++ ABI that MinGW-w64 follows): a
// virtual member is stored as 1 + its byte offset in the table. -1 for a
// member that is not virtual.
template <typename Member> int VirtualSlot(Member member)
{
    struct Representation
    {
        intptr_t pointer;
        intptr_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Representation));
    Representation representation;
    std::memcpy(&representation, &member, sizeof(representation));
    if ((representation.pointer & 1) == 0)
        return -1;
    return static_cast<int>((representation.pointer - 1) / static_cast<intptr_t>(sizeof(void*)));
}

} // namespace test
