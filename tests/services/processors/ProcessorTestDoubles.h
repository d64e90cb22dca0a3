#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorBase.h"
#include "services/processors/ProcessorServiceBase.h"

#include <new>
#include <string>
#include <vector>

namespace test {

// What the doubles below saw, shared by a processor and all its services.
struct CProcessorLog
{
    std::vector<std::wstring> steps;
    int released = 0;
    // Apply fails on this call (counted from 1), 0 never.
    int failOnApply = 0;
    int applied = 0;
    // Clone fails while set.
    bool failClone = false;
    // ShowImageOptions: the size of the preview image it got, and its answer
    // (a confirmed dialog sets the service's amount to confirmAmount).
    int shownWidth = -1;
    int shownHeight = -1;
    int dialogAnswer = 1;
    int confirmAmount = 0;
};

// A service whose option is one amount, added to the blue byte of every
// pixel of a 24- or 32-bit image.
class CAddingService final : public CProcessorServiceBase
{
public:
    CAddingService(IProcessor* processor, CProcessorLog* log, int amount)
        : CProcessorServiceBase(processor), m_log(log), m_amount(amount)
    {}

    using CProcessorServiceBase::Apply;
    int Apply(CImage* image) override
    {
        ++m_log->applied;
        if (m_log->failOnApply != 0 && m_log->applied == m_log->failOnApply)
            return 0;
        if (image == nullptr || image->GetBitCount() < 24)
            return 0;
        const int bytes = image->GetBitCount() / 8;
        for (int row = 0; row < image->GetHeight(); ++row) {
            BYTE* pixel = image->GetRow(row);
            for (int x = 0; x < image->GetWidth(); ++x, pixel += bytes)
                pixel[0] = static_cast<BYTE>(pixel[0] + m_amount);
        }
        return 1;
    }
    int ShowImageOptions(HWND, CImage* image) override
    {
        m_log->shownWidth = image != nullptr ? image->GetWidth() : -1;
        m_log->shownHeight = image != nullptr ? image->GetHeight() : -1;
        if (m_log->dialogAnswer == 1)
            m_amount = m_log->confirmAmount;
        return m_log->dialogAnswer;
    }
    IProcessorService* Clone() override
    {
        if (m_log->failClone)
            return nullptr;
        return new (std::nothrow) CAddingService(GetProcessor(), m_log, m_amount);
    }

    int GetAmount() const { return m_amount; }
    void SetAmount(int amount) { m_amount = amount; }

protected:
    ~CAddingService() override { ++m_log->released; }

private:
    CProcessorLog* m_log;
    int m_amount;
};

// A processor named by string 1651 whose services start at amount 1.
class CAddingProcessor final : public CProcessorBase
{
public:
    CAddingProcessor(IProcessorProvider* provider, CProcessorLog* log) : CProcessorBase(provider), m_log(log)
    {}
    ~CAddingProcessor() override = default;

    UINT GetNameId() const override { return 1651; }
    UINT GetCategoryId() const override { return 2011; }
    IProcessorService* NewService() override { return new (std::nothrow) CAddingService(this, m_log, 1); }

private:
    CProcessorLog* m_log;
};

} // namespace test
