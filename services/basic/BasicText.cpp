#include "base/core/Platform.h"

#include "services/basic/BasicText.h"

#include "base/system/FallbackText.h"

#include <atomic>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {1122,
     L"Provide basic image services such as decoding and encoding basic image formats, reading and "
     L"storing images from local file system. \n\nService URI format: file or protocol:///file; protocol: "
     L"file | files | folders\n\n(JPEG decoding and encoding by libjpeg-turbo; PNG by libpng.)"},
    {1123, L"Provide picture files by searching in local file system."},
    {1126,
     L"Provide encoding service for JPG, Bitmap, PNG, VQD, GIF, WebP, Icon, Cursor, PCX, and TGA format."},
    {1130, L"No encode provider is found for the format you selected."},
    {1131,
     L"JPG File(*.jpg, *.jpeg, *.jpe)|*.jpg;*.jpeg;*.jpe|BMP File(*.bmp, *.dib)|*.bmp;*.dib|PNG "
     L"File(*.png)|*.png|Pixavon Paint File(*.vqd)|*.vqd|GIF File(*.gif)|*.gif|WebP File(*.webp)|*.webp|Icon "
     L"File(*.ico)|*.ico|Cursor File(*.cur)|*.cur|WMF File(*.wmf,*.emf)|*.wmf;*.emf|PCX "
     L"File(*.pcx)|*.pcx|TGA "
     L"File(*.tga)|*.tga|"},
    {1132, L"JPG File(*.jpg)|*.jpg|BMP File(*.bmp)|*.bmp|PNG File(*.png)|*.png|Pixavon Paint "
           L"File(*.vqd)|*.vqd|GIF File(*.gif)|*.gif|WebP File(*.webp)|*.webp|Icon File(*.ico)|*.ico|Cursor "
           L"File(*.cur)|*.cur|PCX File(*.pcx)|*.pcx|TGA File(*.tga)|*.tga|"},
    {1133, L"All Files(*.*)|*.*|"},
    {1273, L"Provide the basic image processing abilities such as rotate or flip a image."},
    {1283, L"Provide storage management for local file system."},
    {1308, L"Please select a folder below."},
    {1318, L"Provide the ability to explore the file system folders."},
    {1319, L"Basic Explorer Provider"},
    {1320, L"My Computer"},
    {1325, L"Basic Encode Provider"},
    {1326, L"File"},
    {1327, L"Provide to explorer a file name to save a image to local file system."},
    {1328, L"Folder"},
    {1329, L"Provide to explorer a folder to save images to local file system."},
    {1330, L"Provide ability of on-site exploring of the local file system folders."},
    {1331, L"Basic Processor Provider"},
    {1332, L"Basic Source Provider"},
    {1335, L"Basic Storage Provider"},
    {1336, L"Basic Service"},
    {1339, L"Files"},
    {1340, L"Provide to browse local file system image files to open."},
    {1341, L"Folder"},
    {1342, L"Provide to browse loca file system folders to open."},
    {1374, L"File"},
    {1375, L"Create new image files in local file system."},
    {1376,
     L"Failed to create image with the options you selected. Please confirm the options and try again."},
    {1377, L"Failed to save image to file %s."},
    {1381, L"Basic Monitor Provider"},
    {1382, L"Provide the ability to monitor the changes in file system directory."},
    {1691, L"Basic Editor Provider"},
    {1692, L"Provide the ability of cropping out any portion from a given image."},
    {1693, L"Cropboard"},
    {1694, L"Editor enables you to crop a image."},
    {1760, L"Basic Viewer Provider"},
    {1761, L"Provide specific view for some basic files."},
    {1774, L"GIF Animation Player"},
    {1775, L"Provides the ability to play GIF animation."},
    {1850, L"Basic Attributes Provider"},
    {1851, L"Provide the ability to retrieving EXIF attributes."},
    {1902, L"New Folder"},
    {1903, L"Provide the ability to create new folder in local file system."},
    {1904, L"Folder Name"},
    {1905, L"New Folder"},
    {1906,
     L"Failed to create folder \"%s\"! Please check whether the folder with the same name exists or not."},
    {1920, L"Basic Image File"},
    {2049, L"Mail Recipient"},
    {2050, L"Send image by email."},
    {2051, L"Image Mailing Provider"},
    {2052, L"Provide the ability to send image as email attachement using Simple MAPI."},
    {2053, L"Mailing image: %s"},
    {2054,
     L"------------------------------------------------------\r\nSending from Pixavon, https://pixavon.org/"},
    {2156, L"Directory or Drive"},
    {2187, L"New File"},
    {2188, L"Provide context menu for creating new image file."},
    {2213, L"WebP Animation Player"},
    {2214, L"Provides the ability to play WebP animation."},
};

std::atomic<const CModule*> g_textModule{nullptr};

} // namespace

void SetBasicTextModule(const CModule* module)
{
    g_textModule.store(module);
}

bool LoadBasicText(UINT id, CString& text)
{
    return LoadTextWithFallback(g_textModule.load(), id, kEnglishTexts, text);
}
