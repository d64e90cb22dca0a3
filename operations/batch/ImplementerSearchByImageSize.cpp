#include "base/core/Platform.h"

#include "operations/batch/ImplementerSearchByImageSize.h"

#include "appcore/lists/ListFile.h"
#include "appcore/settings/FileReplacer.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"

#include <cstdint>

namespace {

enum class Answer
{
    kNo,
    kYes,
    kOpen, // no limit set: the rule's default decides
};

Answer InRange(uint64_t value, uint64_t low, uint64_t high)
{
    if ((low != 0 && value < low) || (high != 0 && value > high))
        return Answer::kNo;
    return low != 0 || high != 0 ? Answer::kYes : Answer::kOpen;
}

bool Decide(Answer answer, bool openDefault)
{
    return answer == Answer::kYes || (answer == Answer::kOpen && openDefault);
}

uint64_t Unsigned(int value)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(value));
}

} // namespace

bool CImplementerSearchByImageSize::Matches(const CImageSizeSearchOption& rule, int width, int height)
{
    const uint64_t w = Unsigned(width);
    const uint64_t h = Unsigned(height);
    switch (rule.rule) {
    case CImageSizeSearchOption::kRuleArea:
        return Decide(InRange(w * h, Unsigned(rule.minWidth) * Unsigned(rule.minHeight),
                              Unsigned(rule.maxWidth) * Unsigned(rule.maxHeight)),
                      true);
    case CImageSizeSearchOption::kRuleWidthAndHeight:
        return Decide(InRange(w, Unsigned(rule.minWidth), Unsigned(rule.maxWidth)), true) &&
               Decide(InRange(h, Unsigned(rule.minHeight), Unsigned(rule.maxHeight)), true);
    case CImageSizeSearchOption::kRuleWidthOrHeight:
        return Decide(InRange(w, Unsigned(rule.minWidth), Unsigned(rule.maxWidth)), false) ||
               Decide(InRange(h, Unsigned(rule.minHeight), Unsigned(rule.maxHeight)), false);
    default:
        return false;
    }
}

int CImplementerSearchByImageSize::FindSize(const CItemReference& item, int& width, int& height)
{
    const CString path = GetItemPath(item);
    std::unique_ptr<CImage> image;
    int result = kResultCannotOpen;
    if (!path.IsEmpty() && FileExists(path)) {
        // The header's declared size first; a format that declares none is
        // decoded.
        result = DecodeImageFile(path, true, image);
        if (result < 0 || image == nullptr || image->GetWidth() <= 0 || image->GetHeight() == 0)
            result = DecodeImageFile(path, false, image);
    } else if (IServiceManager* manager = GetOperationServiceManager();
               manager != nullptr && HasDataProviderFor(manager, item.uri, item.location.Get())) {
        IImageData* raw = nullptr;
        result = ReadLocationData(manager, item.uri, item.location.Get(), nullptr, &raw);
        CKnownPtr<IImageData> data(raw);
        if (result >= 0)
            result = DecodeImageStream(static_cast<Stream*>(data.Get()), item.name, false, image);
    }
    if (result < 0)
        return result;
    // A height stored negative (top-down rows) is the same size.
    width = image->GetWidth();
    height = image->GetHeight() < 0 ? -image->GetHeight() : image->GetHeight();
    return width > 0 && height > 0 ? kResultOk : kResultFail;
}

int CImplementerSearchByImageSize::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    m_matches.clear();
    std::vector<CString> addresses;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        CString line;
        line.Format(L"%d / %d -> %d", i + 1, total, static_cast<int>(m_matches.size()));
        PostProgress(total, i, line, item.uri);
        int width = 0;
        int height = 0;
        const int result = FindSize(item, width, height);
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
            continue;
        }
        if (Matches(m_option.size, width, height)) {
            m_matches.push_back(item.index);
            if (!item.uri.IsEmpty())
                addresses.push_back(item.uri);
        }
    }
    SetProgress(total, total, nullptr);
    if (m_matches.empty())
        return kResultOk;
    CFileReplacer& replacer = m_replacer != nullptr ? *m_replacer : CFileReplacer::GetDefault();
    if (m_option.outputFile.IsEmpty() || !WriteListFile(m_option.outputFile, addresses, true, replacer))
        return kResultFail;
    return kResultOk;
}
