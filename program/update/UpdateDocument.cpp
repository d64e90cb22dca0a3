#include "base/core/Platform.h"

#include "program/update/UpdateDocument.h"

#include "base/text/Base64.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"

#include <algorithm>
#include <utility>

namespace {

void SwapPairs(std::string& bytes)
{
    // An odd last byte has no partner and stays.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

} // namespace

bool DecodeUpdateDocument(const uint8_t* body, size_t size, std::string& text)
{
    text.clear();
    if (body == nullptr || size == 0)
        return false;
    std::string reversed(reinterpret_cast<const char*>(body), size);
    std::reverse(reversed.begin(), reversed.end());
    // Base64 never grows: the decoded bytes fit in the body's size.
    std::string decoded(size, '\0');
    const size_t length = CBase64::Decode(reversed.data(), reversed.size(), decoded.data());
    if (length == 0 || length > size)
        return false;
    decoded.resize(length);
    SwapPairs(decoded);
    text = std::move(decoded);
    return true;
}

std::string EncodeUpdateDocument(const std::string& text)
{
    std::string swapped = text;
    SwapPairs(swapped);
    std::string encoded(CBase64::GetEncodedSize(swapped.size()), '\0');
    const size_t length = CBase64::Encode(swapped.data(), swapped.size(), encoded.data());
    encoded.resize(length);
    std::reverse(encoded.begin(), encoded.end());
    return encoded;
}

int ParseUpdateDocument(const uint8_t* body, size_t size, CXMLDocument& document, std::string* text)
{
    std::string decoded;
    if (!DecodeUpdateDocument(body, size, decoded))
        return -1;
    // A NUL inside the bytes would end the text early and hide what follows
    // from the parser while the signature still covered it.
    if (decoded.find('\0') != std::string::npos)
        return -1;
    if (document.Parse(decoded.c_str()) == 0 || !document.IsComplete() || GetUpdateRoot(document) == nullptr)
        return -1;
    if (text != nullptr)
        *text = std::move(decoded);
    return 0;
}

CXMLElement* GetUpdateRoot(const CXMLDocument& document)
{
    const CXMLElement* node = document.GetDocumentNode();
    return node != nullptr ? node->GetFirstChildElement() : nullptr;
}
