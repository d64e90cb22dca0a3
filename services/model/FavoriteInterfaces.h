#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ServiceGuid.h"

// Favorites that a service offers to the program's Favorites menu. A plug-in
// built on its own implements these, so the slot orders are fixed.

inline constexpr GUID IID_IFavorite = MakeGuid("{2B2A73A0-96AC-4C2C-A398-85907AF3E720}");
// Asked of a service (IService::QueryInterface); a secondary part of the
// service object, so the caller never releases it.
inline constexpr GUID IID_IFavoriteProvider = MakeGuid("{43FA3D6C-56F7-458B-A1B7-7AA4364C1635}");

// A named set of locations to browse together.
class IFavorite : public IKnown
{
public:
    // Never null; empty for none.
    virtual const wchar_t* GetName() = 0;
    virtual int GetUriCount() = 0;
    // length is in/out in characters. Without a buffer it receives the
    // address's length plus 1. With one, the address is copied cut to
    // length - 1 characters and terminated, and length receives the
    // characters copied plus 1. 0 for a null length, an index out of range or
    // a buffer of length 0.
    virtual int GetUri(int index, wchar_t* buffer, int* length) = 0;

protected:
    ~IFavorite() = default;
};

// Hands out a provider's favorites one after the other. The caller owns the
// enumerator; Release ends the enumeration. The favorites are lent: each
// stays valid until the next call of Next or the enumerator's Release.
class IEnumFavorites : public IKnown
{
public:
    // 0 at the end or for a null out-pointer.
    virtual int Next(IFavorite** favorite) = 0;

protected:
    virtual ~IEnumFavorites() = default;
};

class IFavoriteProvider : public IKnown
{
public:
    // A new enumerator owned by the caller; 0 when there is none.
    virtual int EnumFavorites(IEnumFavorites** favorites) = 0;

protected:
    virtual ~IFavoriteProvider() = default;
};
