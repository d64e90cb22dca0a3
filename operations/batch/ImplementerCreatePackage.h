#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Makes a package or screen-saver folder: the option's output folder gets a
// folder of the output name, the chosen images are copied into it (a taken
// name gets a free one) and a manifest "package.txt" lists the kind, the
// start-up style, the transition and the copied files, one per line. It
// builds no executable: the folder is what the user takes along.
class CImplementerCreatePackage : public CImplementerBatch
{
public:
    static constexpr const wchar_t* kManifestName = L"package.txt";

    CImplementerCreatePackage() = default;
    void SetOption(const CCreatePackageOption& option) { m_option = option; }
    const CCreatePackageOption& GetOption() const { return m_option; }
    // The folder made, set once the job knows it.
    const CString& GetOutputPath() const { return m_outputPath; }

protected:
    int Execute() override;

private:
    int WriteManifest(const std::vector<CString>& names);

    CCreatePackageOption m_option;
    CString m_outputPath;
};
