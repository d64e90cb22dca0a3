#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CImageController;
class COpenRequest;
class IServiceManager;

// How the start-up, DDE and last-address opens look at what they were given
// before they open it: a single image file is browsed in its folder with the
// image selected, and the kind of location decides whether the program comes
// up in a screen mode or in the window.
//
// The functions keep no state; main thread (they read the settings facade's
// folder options and ask the service manager).

// The answers of ClassifyLocation.
enum : int
{
    // Several addresses, a missing file, a folder-like location or a file
    // without a folder part: opened as given.
    kLocationAsGiven = 0,
    // A container file, a file no decoder reads, or an image file to be
    // shown in a screen mode.
    kLocationScreen = 1,
    // An image file that an off-site viewer claims: shown in the window.
    kLocationWindow = 2,
};

// Classifies the request's first address. name receives the image file's
// full path and folderAddress the browse address of its folder, both only for
// a single image file (kLocationScreen or kLocationWindow with a non-empty
// folderAddress); otherwise name is emptied and folderAddress left as it
// was. A null manager knows no provider.
int ClassifyLocation(IServiceManager* manager, const COpenRequest& request, CString& name,
                     CString& folderAddress);

// Classifies the request and, for a single image file, turns it into the
// browse of the image's folder with the image to be selected. Answers the
// classification; singleImage (optional) tells whether the request was
// rewritten.
int PrepareLocationRequest(IServiceManager* manager, COpenRequest& request, bool* singleImage);

// Whether a start-up or DDE open comes up in the screen mode (else in the
// window): a single image file by its classification, anything else only
// when it was opened as given and folderFullScreen ("FolderFullScreen") is
// on.
bool OpensInScreenMode(int classification, bool singleImage, int folderFullScreen);

// Whether a location handed in from outside (DDE, the wallpaper slider) may
// replace the browse of this window: not while the controller is locked by a
// dialog, nor over an open browse when openInSameWindow ("OpenInSameWindow")
// is off. A null controller has nothing to lose.
bool CanOpenLocationInPlace(const CImageController* controller, int openInSameWindow);
