#include "base/core/Platform.h"

#include "sources/resource/ResourceText.h"

#include "sources/common/SourceText.h"

extern const CTextEntry kResourceTexts[] = {
    {kResourceTextServiceName, L"Resource Service"},
    {kResourceTextServiceDescription, L"Provide service to view resources embedded in executable files.\n\n"
                                      L"Service URI format: resource:///file?path."},
    {kResourceTextSourceName, L"Resource Source Provider"},
    {kResourceTextSourceDescription, L"Extract images from resources embedded in executable files."},
    {kResourceTextDataName, L"Resource Data Provider"},
    {kResourceTextDataDescription, L"Read the image data of resources embedded in executable files."},
    {kResourceTextOpenFilter, L"Resource File(*.exe,*.dll)|*.exe;*.dll|"},
    {kResourceTextFileType, L"Resource File"},
    {kResourceTextNamesLabel, L"Names:"},
};

extern const size_t kResourceTextCount = 9;

bool LoadResourceText(UINT id, CString& text)
{
    return LoadSourceText(id, kResourceTexts, kResourceTextCount, text);
}
