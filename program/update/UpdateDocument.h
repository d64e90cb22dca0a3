#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CXMLDocument;
class CXMLElement;

// The transport form of the update service's documents: the UTF-8 text with
// every pair of bytes swapped, Base64-encoded and written back to front. It
// only scrambles: whether a component list may be trusted is the signature's
// business (UpdateVerifier.h).

// The document's bytes from a body; false when the body is empty, decodes to
// nothing, or decodes to more bytes than it had.
bool DecodeUpdateDocument(const uint8_t* body, size_t size, std::string& text);
// The body the service sends for text.
std::string EncodeUpdateDocument(const std::string& text);

// Decodes the body and parses it: 0, or -1 when it does not decode, is not a
// whole document or has no root element. text (may be null) receives the
// decoded bytes, which the signature covers.
int ParseUpdateDocument(const uint8_t* body, size_t size, CXMLDocument& document,
                        std::string* text = nullptr);

// The document's root element: its first element, after any declaration,
// comment or processing instruction; null for none.
CXMLElement* GetUpdateRoot(const CXMLDocument& document);
