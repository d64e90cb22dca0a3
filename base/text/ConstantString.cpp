#include "base/text/ConstantString.h"

CConstantString::~CConstantString()
{
    // The base destructor frees whatever data points at: not the literal.
    ForgetBuffer();
}
