#pragma once

// windows.h renames EncryptFile and DecryptFile to their W forms; every unit
// that sees this class must see the same names.
#include "base/core/Platform.h"

#include "base/core/Buffer.h"
#include "base/core/Result.h"
#include "base/crypto/AesContext.h"
#include "base/streams/Stream.h"
#include "base/text/String.h"
#include "base/collections/StringHashMap.h"

#include <cstddef>
#include <cstdint>

class CCryptoPasswordHandler;
class IImageData;

// The first 16 bytes of every encrypted image file: "!PV:", eight fixed bytes,
// "AES1". Files written by earlier versions carry exactly these bytes.
inline constexpr uint8_t kCryptoFileSignature[16] = {'!',  'P',  'V',  ':',  0x8B, 0x1C, 0x37, 0xF6,
                                                     0x8E, 0xE7, 0xBF, 0xFE, 'A',  'E',  'S',  '1'};
// The built-in value of the name IV setting (GetNameIv): the initial counter
// block of every encrypted name. It is the same for all names, and stored
// names were enciphered under it, so it cannot change without making every
// one of them unreadable.
inline constexpr uint8_t kCryptoNameIv[16] = {0x0C, 0x5D, 0x28, 0xB4, 0xE7, 0xA1, 0x9F, 0x36,
                                              0x50, 0xDB, 0x8C, 0x2E, 0x4A, 0x7F, 0x1D, 0x93};

// The tag of encrypted names in the salted form, which new names are written
// in; names that begin with "[X]" are the older form and are only read.
inline constexpr wchar_t kCryptoSaltedNameTag[] = L"[X2]";

// Encrypted image files, encrypted names and the meta files of encrypted
// folders.
//
// An encrypted image file is an 80-byte header followed by the original bytes
// enciphered with AES-128 in counter mode:
//   0  16  signature (kCryptoFileSignature)
//   16 16  identifier: UTF-8, at most 15 bytes, zero-padded (byte 15 is 0)
//   32 16  initial counter block: 12 random bytes and 4 zero bytes
//   48 16  16 random bytes XOR AES(key, counter block 0)
//   64 16  MD5 of those 16 random bytes
// The key is the MD5 digest of the password's UTF-8 bytes. The body carries
// no length or digest of its own, so a damaged body goes unnoticed; the check
// block only tells a right password from a wrong one (or a damaged header).
//
// That older header (version 1, byte 31 zero) is read, never written. New
// files carry the salted header, version 2, with the same size and
// signature, so every reader of 80-byte headers keeps working:
//   0  16  signature (kCryptoFileSignature)
//   16 15  identifier: UTF-8, at most 15 bytes, zero-padded
//   31 1   version: 2
//   32 16  initial counter block: 12 random bytes and 4 zero bytes
//   48 16  salt
//   64 16  the first 16 bytes of HMAC-SHA-256(check key, bytes 0-63)
// Its keys come from the master of the password and the salt (the one the
// salted names use, see below): the body key (AES-128, counter mode as
// before) is the first 16 bytes of HMAC-SHA-256(master, "Pixavon file key"),
// the check key HMAC-SHA-256(master, "Pixavon file check"). The check covers
// the whole header, so a changed identifier, counter block or salt reads as
// a wrong password. The body still carries no digest.
//
// An encrypted name in the older form is "[X]" followed by the Base64 text
// ("-" for "/", no "=" padding) of the name's UTF-8 bytes enciphered under the
// password key and the name IV setting (GetNameIv). Every such name is XORed
// with the same keystream, so one known name reveals the start of every other
// one; it is read, never written.
//
// The salted form, "[X2]" followed by the same Base64 text of
//   0  12  nonce: the first 12 bytes of HMAC-SHA-256(nonce key, UTF-8 name)
//   12 16  salt
//   28 16  AES-256-GCM tag over the name, with "[X2]" as authenticated data
//   44 n   the UTF-8 name enciphered with AES-256-GCM (key, nonce)
// takes its keys from a master key, PBKDF2-SHA-256 of the password's UTF-8
// bytes and the salt (kNameKeyIterations rounds): the cipher key is
// HMAC-SHA-256(master, "Pixavon name key") and the nonce key
// HMAC-SHA-256(master, "Pixavon name nonce"). The nonce comes from the name
// itself, so one name under one master always gives the same text (a name
// can be found by its plain text) while two different names share no
// keystream; the tag refuses a wrong password and any changed character.
// A salt serves a whole job, so a folder of names costs one derivation;
// derived masters are kept in a small process-wide cache (ForgetDerivedKeys). A folder whose name carries "
// [ID-<identifier>]" keeps its meta file "<identifier>.meta" inside it; any other folder may hold
// "[X].meta". A meta file is a header without body and lets a password for
// the names below it be checked.
//
// An object holds the parameters of one encryption job (key, identifier,
// counter block, check block) and wipes them when destroyed; it belongs to the
// job's thread. The static operations keep no state and may run on any thread.
//
// Everything read from files and names is treated as hostile: short or
// foreign headers and meta files are refused, and deciphered names that are
// not a single plain file name (separators, ":", "..", control characters,
// device names, invalid UTF-8) are refused, so no name leads outside its
// folder.
class CCryptoStreamHelper
{
public:
    static constexpr uint32_t kHeaderSize = 80;

    // The meta of an encrypted folder: the identifier text and the header of
    // its meta file.
    class CCryptoMeta
    {
    public:
        CString identifier;
        uint8_t header[kHeaderSize] = {};
    };
    // Folder path (exact comparison) to its meta, or to null for a folder
    // known to have none. The caller owns the cache and the metas in it and
    // frees them with FreeMetaCache.
    using CMetaCache = CStringHashMap<CCryptoMeta*>;

    CCryptoStreamHelper() = default;
    // Wipes the key and the check block.
    virtual ~CCryptoStreamHelper();

    // Key material is never copied around.
    CCryptoStreamHelper(const CCryptoStreamHelper&) = delete;
    CCryptoStreamHelper& operator=(const CCryptoStreamHelper&) = delete;

    // Job set-up: the key from the password, the identifier field from the
    // identifier (null: none), then a fresh counter and check block. False
    // when a text cannot be converted or the system's random source fails.
    bool Initialize(const wchar_t* password, const wchar_t* identifier);
    // The same with the given 16-byte counter block and a fresh check block.
    bool InitializeWithIV(const wchar_t* password, const wchar_t* identifier, const uint8_t* iv);
    // Draws a new counter block (12 random bytes, 4 zero bytes) and check
    // block from the system's cryptographic random source. False, leaving
    // both unchanged, when that source fails.
    bool RandomizeIV();

    // The MD5 digest of the password's UTF-8 bytes (no terminator) into key
    // (16 bytes). False for a null password or a failed conversion.
    static bool GetPasswordKey(const wchar_t* password, uint8_t* key);
    // The version byte of a salted header.
    static constexpr uint8_t kSaltedHeaderVersion = 2;
    // 2 for a salted header, 1 for any other.
    static int GetHeaderVersion(const uint8_t* header);
    // The 16-byte body key of a header under the password, unchecked: the
    // MD5 key for the older header, the derived body key for a salted one.
    static bool GetFileKey(const wchar_t* password, const uint8_t* header, uint8_t* key);
    // The body key for the header that ends at the stream's position and
    // holds this counter block (what CreateCryptoImageData is given); when
    // no salted header with that counter block stands there, the MD5 key.
    // The position is restored.
    static bool GetFileKeyBefore(Stream* stream, const wchar_t* password, const uint8_t* iv, uint8_t* key);
    // The first 15 UTF-8 bytes of the text (a character may be cut), zero-
    // padded to 16. A null text gives 16 zero bytes.
    static void GetIdBytes(const wchar_t* text, uint8_t* field);
    // The UTF-8 text of a 16-byte identifier field up to its first zero byte;
    // byte 15 counts as zero whatever it holds. The field is not changed.
    static void GetIdText(const uint8_t* field, CString& text);
    static constexpr uint32_t HeaderSize() { return kHeaderSize; }

    // The object's identifier field and counter block. Neither the key nor
    // the plain check block (which would reveal keystream block 0) is handed
    // out.
    const uint8_t* GetIdField() const { return m_id; }
    const uint8_t* GetIV() const { return m_iv; }

    // Writes the 80-byte header of the object's parameters. False before a
    // successful Initialize, for a null target or a short write.
    bool WriteHeader(Stream* target);
    // Header, then the source from its position to its end enciphered into
    // the target. 0, or -1 for a null stream, a failed header, a target that
    // stops taking bytes, a source whose read fails before its end (a read of
    // nothing while IsEOF says no) or a source of 4 GiB and more. A failed result may
    // leave part of a file in the target. The counter block is never used for
    // two files: when an earlier EncryptFile used it, a fresh one is drawn
    // first.
    int EncryptFile(Stream* source, Stream* target, uint64_t* progress);
    // Reads the 80-byte header (its signature is the caller's business),
    // checks the MD5 key against it (older headers only: a salted one needs
    // the password, DecryptFileInPlace), then deciphers the rest of the source into
    // the target. 0, or -1 for a null argument, a short header, a wrong key
    // (nothing is written then), a source whose read fails before its end or
    // a target that stops taking bytes. The
    // progress counter (may be null) grows by every chunk moved.
    static int DecryptFile(const uint8_t* key, Stream* source, Stream* target, uint64_t* progress);
    // The same for either header version, with the password: -1 also for a
    // wrong one, nothing written then.
    static int DecryptFileWithPassword(const wchar_t* password, Stream* source, Stream* target,
                                       uint64_t* progress);

    // Enciphers or deciphers the file at path under its own name. The result
    // goes into a temporary file beside it ("enc*.tmp"), which gets the
    // original's times, is flushed, and only then replaces the original; on
    // any failure the temporary file is deleted and the original stays as it
    // was, byte for byte. Results: 0; -9 the file or the temporary file cannot
    // be opened; -4 the file is already encrypted (encrypting), or not
    // encrypted or with another identifier than the object's (decrypting);
    // -22 wrong password (decrypting; checked before anything is written);
    // -16 the replacement failed; -1 anything else (no parameters, a file of
    // 4 GiB and more, a failed read or write, or, encrypting, a file that did
    // not give exactly the length measured before reading).
    int EncryptFileInPlace(const wchar_t* path, uint64_t* progress);
    int DecryptFileInPlace(const wchar_t* path, uint64_t* progress);

    // Whether the next 16 bytes are the signature; the position is restored.
    static bool IsEncryptedStream(Stream* stream);
    // The signature and, when the object's identifier field is not empty, the
    // same 15 identifier bytes (the 16th is the header version); the
    // position is restored.
    bool MatchesHeader(Stream* stream) const;
    // 16 bytes and, when they are the signature, 64 more into header (80
    // bytes, written on success only). On success the stream stands after the
    // header; on failure it is back where it was.
    static bool ReadHeader(Stream* stream, uint8_t* header);
    // Whether the password opens the header's check block, for either
    // version. CheckPasswordKey takes the MD5 key and opens older headers
    // only.
    static bool CheckPassword(const wchar_t* password, const uint8_t* header);
    static bool CheckPasswordKey(const uint8_t* key, const uint8_t* header);
    // Asks the handler under the header's identifier text: the known password,
    // else AskPassword; after a wrong one AskPassword again, checking at most
    // three passwords. 0 with the right password in password; -22 (password
    // unchanged) when none is given, the user declines or three were wrong.
    static int AskAndCheckPassword(const uint8_t* header, CString& password, CCryptoPasswordHandler* handler);
    // Image data that deciphers the source from its current position (the
    // first byte after the header) with the password's key and the header's
    // counter block. 0 with the new object in *data (the caller releases it,
    // which releases the source too); -1 otherwise, the source then staying
    // with the caller. Defined in the image library.
    static int CreateCryptoImageData(IImageData* source, const wchar_t* password, const uint8_t* iv,
                                     IImageData** data);

    // The name IV setting: the 16-byte counter block encrypted names are
    // enciphered under, kCryptoNameIv until the host sets another. Like every
    // setting it is set on the main thread during start-up, before any name
    // is deciphered, and only read afterwards.
    static const uint8_t* GetNameIv();
    // Copies 16 bytes as the setting; null restores the built-in value.
    static void SetNameIv(const uint8_t* iv);

    // At least three characters beginning with "[X]", or at least four
    // beginning with "[X2]", case exact.
    static bool IsEncryptedName(const wchar_t* name);
    // Beginning with "[X2]".
    static bool IsSaltedName(const wchar_t* name);
    // The plain title of an encrypted title. With a header the password is
    // asked for under its identifier and checked against it
    // (AskAndCheckPassword); without one the handler's known password for
    // keyText, else AskPassword, is taken unchecked. False, plain unchanged,
    // when the name is not encrypted, no password comes, nothing deciphers,
    // or the result is not a safe file name (IsSafeFileName), which is what a
    // wrong unchecked password almost always gives.
    static bool DecryptName(const wchar_t* encrypted, const wchar_t* keyText, const uint8_t* header,
                            CCryptoPasswordHandler* handler, CString& plain);
    // Names under the object's own keys. EncryptName writes the salted form
    // under the master Initialize derived for the job. DecryptNameWithKey
    // reads the older form with the object's key and counter block (not the
    // name IV setting) and the salted form written under the object's own
    // salt. False before Initialize and for names the transforms refuse.
    bool EncryptName(const wchar_t* plain, CString& encrypted) const;
    bool DecryptNameWithKey(const wchar_t* encrypted, CString& plain) const;
    // The older transform. EncodeName refuses an empty name, one that
    // already begins with "[X]" or "[X2]", one that is not a safe file name
    // and one that is not valid UTF-16. DecodeName refuses what DecryptName
    // refuses. EncodeName is kept to make names of the older form for tests
    // and checks; the program writes none.
    static bool EncodeName(const uint8_t* key, const uint8_t* iv, const wchar_t* plain, CString& encrypted);
    static bool DecodeName(const uint8_t* key, const uint8_t* iv, const wchar_t* encrypted, CString& plain);

    // The longest encrypted title in UTF-16 units: one name component on the
    // file systems names are written to. Salted names whose text would be
    // longer are refused (a plain name of at most kMaxSaltedNameBytes UTF-8
    // bytes fits), as are longer texts when read.
    static constexpr size_t kMaxEncryptedNameLength = 255;
    static constexpr size_t kMaxSaltedNameBytes = 144;
    static constexpr uint32_t kSaltSize = 16;
    static constexpr uint32_t kMasterKeySize = 32;
    // Rounds of PBKDF2-SHA-256 behind every salted name; part of the "[X2]"
    // form, so it changes only with a new tag.
    static constexpr uint32_t kNameKeyIterations = 200000;

    // The master of a password and a salt, from the cache or derived (and
    // then cached). False for a null argument, an unconvertible password or a
    // refusing system.
    static bool GetMasterKey(const wchar_t* password, const uint8_t* salt, uint8_t master[kMasterKeySize]);
    // The salted transform under a master and its salt. EncodeSaltedName
    // refuses what EncodeName refuses and names longer than
    // kMaxSaltedNameBytes; DecodeSaltedName refuses a text outside the
    // alphabet or over kMaxEncryptedNameLength, another salt than the one
    // given, a tag that does not match (a wrong password, a changed
    // character), and results that are not safe file names.
    static bool EncodeSaltedName(const uint8_t* master, const uint8_t* salt, const wchar_t* plain,
                                 CString& encrypted);
    static bool DecodeSaltedName(const uint8_t* master, const uint8_t* salt, const wchar_t* encrypted,
                                 CString& plain);
    // The salt a salted name carries. False for a text that is not one.
    static bool GetSaltedNameSalt(const wchar_t* encrypted, uint8_t salt[kSaltSize]);
    // Reads either form with the password: the older one through the MD5
    // key and the name IV setting, the salted one through its own salt.
    static bool DecodeNameWithPassword(const wchar_t* password, const wchar_t* encrypted, CString& plain);
    // Wipes and empties the cache of derived masters (also done when the
    // process ends).
    static void ForgetDerivedKeys();
    // A name that names one item inside a folder and nothing else: not empty,
    // no character below U+0020, none of \ / : * ? " < > |, not made only of
    // dots and blanks, not a device name (IsDeviceName: CON, NUL, COM1,
    // COM\u00b9, LPT1.txt, ...).
    static bool IsSafeFileName(const wchar_t* name);

    // The meta that governs a folder: the folder's own, else that of the
    // nearest parent that has one, stopping at a drive root. With a cache,
    // every folder looked at is answered from it or recorded in it (a copy of
    // its meta, or null). False when no folder up to the root has a meta.
    static bool FindMeta(const wchar_t* folder, CCryptoMeta& meta, CMetaCache* cache);
    // The folder's own meta: none when the folder's name is an encrypted
    // name; "<identifier>.meta" when the name carries an identifier tag (an
    // identifier that would not make a safe file name gives none); otherwise
    // "[X].meta" in the existing folder.
    static bool LoadMeta(const wchar_t* folder, CCryptoMeta& meta);
    // Exactly 80 bytes from the start of the file, which must begin with the
    // signature; header written on success only.
    static bool ReadMetaFile(const wchar_t* path, uint8_t* header);
    // Writes the object's header as the meta file at path, through a
    // temporary file that replaces the target only when complete.
    bool WriteMetaFile(const wchar_t* path);
    // Deletes every meta in the cache and empties it.
    static void FreeMetaCache(CMetaCache& cache);
    // Whether the nearest meta of the folder has this identifier and the
    // password opens it.
    static bool VerifyFolderPassword(const wchar_t* folder, const wchar_t* identifier,
                                     const wchar_t* password);

    // start: just after the last "[ID-"; end: the first "]" after it. False
    // when there is no such tag.
    static bool FindIdTag(const wchar_t* name, size_t& start, size_t& end);
    // "[ID-" + identifier + "]".
    static void FormatIdTag(const wchar_t* identifier, CString& tag);
    // Replaces the identifier inside the name's last tag, or appends a blank
    // and a new tag. False for an identifier that holds "]" or would not make
    // a safe file name.
    static bool InsertIdTag(const wchar_t* name, const wchar_t* identifier, CString& result);

protected:
    // The stream that the in-place operations write the temporary file
    // through. Tests override it to make the writer stop part-way, as a full
    // disk or a failing process would.
    virtual Stream* FilterTemporaryFile(Stream* file) { return file; }
    // The stream that the in-place operations read the original through.
    // Tests override it to make reads fail part-way, as a failing disk or a
    // network share that drops out would.
    virtual Stream* FilterSourceFile(Stream* file) { return file; }

private:
    bool BuildHeader(uint8_t* header) const;
    // Checks the job's password against a header of either version and
    // gives the body key (16 bytes) it opens.
    bool CheckJobPassword(const uint8_t* header, uint8_t* bodyKey) const;
    // EncryptFile, with the count of source bytes enciphered in *copied (may
    // be null).
    int EncryptBody(Stream* source, Stream* target, uint64_t* progress, uint64_t* copied);

    uint8_t m_key[kAesKeySize] = {};
    uint8_t m_id[16] = {};
    uint8_t m_iv[kAesBlockSize] = {};
    uint8_t m_check[16] = {};
    // The job's salt, the master derived from it and the file keys it gives;
    // the password's UTF-8 bytes for salted files written under other salts.
    uint8_t m_salt[kSaltSize] = {};
    uint8_t m_master[kMasterKeySize] = {};
    uint8_t m_fileKey[kAesKeySize] = {};
    uint8_t m_checkKey[32] = {};
    CBuffer m_password{CBuffer::kWipeOnFree};
    size_t m_passwordLength = 0;
    bool m_ready = false;
    // The counter block went into a file's header; the next file needs a
    // fresh one, or two bodies would share one keystream.
    bool m_ivUsed = false;
};
