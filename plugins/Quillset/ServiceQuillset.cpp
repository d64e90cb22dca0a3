#include "base/core/Platform.h"

#include "plugins/Quillset/ServiceQuillset.h"
