#include "base/Stream.h"

bool TruncateStream(Stream* stream)
{
    if (!stream)
        return false;
    if (!stream->Seek(0, 0, nullptr))
        return false;
    return stream->SetEndOfStream();
}
