// The precompiled header of the product libraries is built with this file.
