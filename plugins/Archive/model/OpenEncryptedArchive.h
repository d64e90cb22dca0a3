#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CCryptoPasswordHandler;

namespace archive {

class CArchiveExtractor;

// Archives kept as encrypted image files: when the file at archivePath starts
// with the encrypted-file signature, the password is found through passwords
// (the one known for the header's identifier first, then asking; at most three
// are tried) and the extractor is given a data object that deciphers the file
// as it reads, so the archive never lies decrypted on disk.
//
// 1: the file is encrypted and the extractor now reads its plain contents (set
// the path afterwards, as it still keys the archive's own passwords).
// 0: the file is not encrypted; nothing was changed.
// kResultFail: the file cannot be opened, or memory ran out.
// kResultPassword: no password was given, the user declined, or three were
// wrong. Other negative codes come from setting up the deciphering stream.
//
// Runs on the caller's thread; the handler is called on it.
int OpenEncryptedArchive(CArchiveExtractor& extractor, const CString& archivePath,
                         CCryptoPasswordHandler& passwords);

} // namespace archive
