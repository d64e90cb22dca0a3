# Every compile goes through ccache when PIXAVON_CCACHE_DIR names its cache
# (scripts/configure.sh passes it: ~/.cache/pixavon-ccache, or the variable of
# the same name). The settings travel with the launcher, so a plain
# `cmake --build` uses them too.
# - base_dir is the root, so every path is seen relative to the build folder:
#   a fresh clone in another folder sees the same relative paths and hits what
#   an earlier clone left, and so do build folders kept outside the checkout
#   at the same depth (several of them for one checkout share one cache).
# - pch_defines and time_macros let ccache cache the test programs' precompiled
#   header and the sources that use it; a clone gets the header from the cache
#   byte for byte, so its users hit as well.
# - include_file_mtime and include_file_ctime: a fresh clone's files are all
#   new, which would otherwise keep them out of the cache.
# - depend mode takes the included files from the compiler's own dependency
#   list instead of running the preprocessor first: a miss costs a compile
#   and no more.
# - the inode cache keeps the hash of each file it has read, keyed by the
#   file's inode, size and times: every source reads the precompiled header
#   (150 to 220 MB), which would otherwise be hashed again for each hit.
set(PIXAVON_CCACHE_DIR "" CACHE PATH "ccache's folder; empty builds without it")
if(PIXAVON_CCACHE_DIR)
  find_program(PIXAVON_CCACHE ccache REQUIRED)
  set(launcher env
    CCACHE_DIR=${PIXAVON_CCACHE_DIR}
    CCACHE_BASEDIR=/
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_MAXSIZE=10G
    CCACHE_INODECACHE=1
    ${PIXAVON_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
