#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Writes an image package or screen saver: a copy of the program with the
// chosen images as entries and the start-up block of the package option
// (a self-extracting package). The file is written beside its name and takes
// the name only when complete; a taken name gets a free one, so nothing is
// replaced. Images that cannot be read count as failed; a package without
// any image is not written (-5).
class CImplementerCreatePackage : public CImplementerBatch
{
public:
    CImplementerCreatePackage() = default;
    void SetOption(const CPackageJobOption& option) { m_option = option; }
    const CPackageJobOption& GetOption() const { return m_option; }
    // The package file, set once the job knows it.
    const CString& GetOutputPath() const { return m_outputPath; }

protected:
    int Execute() override;

private:
    CPackageJobOption m_option;
    CString m_outputPath;
};
