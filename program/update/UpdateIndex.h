#pragma once

#include "base/core/Platform.h"

#include "base/net/Url.h"
#include "base/text/String.h"

#include <cstdint>
#include <string>
#include <vector>

class CXMLElement;

// The records of the update service's three documents (index, component list
// and message list). Plain values: copies are deep and each list owns its
// elements. The updater's worker fills them, then they travel to the main
// thread where only the flags and local versions change.

// One installable component. The id is the component's file name in the
// program's folder, so only plain names are ever read into it.
class CUpdateComponent
{
public:
    static constexpr int kNotInstalled = 1;
    static constexpr int kSelected = 2;

    bool IsFlagSet(int flag) const { return (flags & flag) != 0; }
    void SetFlag(int flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

    CString id;
    CString name;
    uint64_t version = 0;
    uint64_t localVersion = 0;
    CString primary;
    CString secondary;
    CString dependency;
    int flags = 0;
    int fileSize = 0;
    // SHA-256 of the component's file as installed, from the signed list;
    // all zero until read.
    uint8_t sha256[32] = {};
};

using CUpdateComponentList = std::vector<CUpdateComponent>;

class CUpdateBackground
{
public:
    CString image;
    CString link;
    SYSTEMTIME expire = {};
    RECT hotSpot = {};
    CString updated;
};

class CUpdateMessage
{
public:
    CString text;
    CString link;
    SYSTEMTIME expire = {};
    int type = 0;
};

class CUpdateMessageList
{
public:
    std::vector<CUpdateMessage> messages;
    int play = 0;
    int idle = 0;
    CString updated;
};

// A statement by which the key that signs the component lists hands over to
// a new key: the statement's ASCII text and its signature (Base64), as the
// index carries them. What the text says and how it is checked:
// UpdateTrust.h.
class CUpdateKeyChange
{
public:
    std::string statement;
    std::string signature;
};

class CUpdateIndex
{
public:
    static constexpr int kDefaultFrequency = 30;

    // datetime starts as the current UTC time.
    CUpdateIndex();

    // Values outside 1 to 120 minutes give 30.
    void SetFrequency(int minutes);
    int GetCheckInterval() const { return frequency * 60; }

    int fetched = 0;
    CString updated;
    CString version;
    int frequency = kDefaultFrequency;
    SYSTEMTIME datetime = {};
    CString updates;
    CString executableName;
    CString releaseNotes;
    CString messages;
    CUpdateComponentList components;
    // 1 once the component list's signature was checked against the key
    // that signs lists now, and its sequence and expiry passed; components
    // of a list that did not pass are never read.
    int verified = 0;
    // Of a list that passed: its sequence number and expiry (UTC).
    uint64_t listSequence = 0;
    SYSTEMTIME listExpires = {};
    // Why the component list was refused, for the user; empty when it was
    // taken or never fetched.
    CString refusal;
    // The key-change statements the index carries, in document order.
    std::vector<CUpdateKeyChange> keyChanges;
    CUpdateBackground background;
    CUpdateMessageList messageList;
};

// First component whose id equals id ignoring case; -1 for none.
int FindComponent(const CUpdateComponentList& components, const wchar_t* id);

// Whether address is a web link (IsWebLink) over https. Everything the
// updater fetches must be one: the index is unsigned, so a plain http
// answer could be swapped on the way.
bool IsSecureWebLink(const wchar_t* address);

// Whether name may become a file name in the program's folder: not empty, no
// path separator, colon or other character a file name cannot hold, not "."
// or "..", and no device name ("con", "lpt1.txt", ...).
bool IsPlainFileName(const wchar_t* name);

// The component list's address: "x64/" inserted behind the last "/" of the
// index's "updates" text; false when it has none.
bool GetComponentListAddress(const CString& updates, CString& address);

// Readers of the documents' root elements. ReadUpdateIndex answers false when
// a required element is missing (the record may be half filled then and is
// not to be used). The others append what reads and skip the rest. Every
// address the updater fetches (the component and message lists, the
// background picture, the component packages) reads only when it is https;
// an http one reads as absent, which skips a component. Click targets (a
// message's or the background's link) open in the browser and stay web
// links of either kind.
bool ReadUpdateIndex(const CXMLElement* root, CUpdateIndex& index);
void ReadUpdateComponents(const CXMLElement* root, CUpdateComponentList& components);
// The component list's "sequence" (decimal digits only, at most 20, no
// overflow) and "expires" (an ISO 8601 UTC time); false when either is
// missing or does not read.
bool ReadComponentListStamp(const CXMLElement* root, uint64_t& sequence, SYSTEMTIME& expires);
void ReadUpdateMessages(const CXMLElement* root, CUpdateMessageList& list);
