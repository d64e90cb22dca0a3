#pragma once

// Bytes kept as the program's encrypted image files, and the deciphering
// data object the program reads them through, for tests of readers that
// take either.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataMemory.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

namespace test {

// plain as an encrypted image file under password, keyed by identifier
// (none when null).
inline Bytes EncryptBytes(const Bytes& plain, const wchar_t* password, const wchar_t* identifier = nullptr)
{
    CMemoryStream source;
    if (!plain.empty())
        source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CKnownPtr<CImageDataMemory> encrypted(new CImageDataMemory);
    CCryptoStreamHelper encrypter;
    EXPECT_TRUE(encrypter.Initialize(password, identifier));
    EXPECT_EQ(encrypter.EncryptFile(&source, encrypted.Get(), nullptr), 0);
    const uint32_t size = encrypted->GetSize();
    const uint8_t* buffer = encrypted->GetBuffer();
    return buffer != nullptr ? Bytes(buffer, buffer + size) : Bytes();
}

// A data object that reads plain back through the deciphering layer over
// its encrypted form, as the program opens an encrypted file; the caller
// owns it. Null when that could not be made.
inline IImageData* DecipheringData(const Bytes& plain, const wchar_t* password)
{
    const Bytes enciphered = EncryptBytes(plain, password);
    CKnownPtr<CImageDataMemory> encrypted(new CImageDataMemory);
    if (!enciphered.empty())
        encrypted->Write(enciphered.data(), static_cast<uint32_t>(enciphered.size()));
    encrypted->Seek(0, 0, nullptr);
    uint8_t header[CCryptoStreamHelper::kHeaderSize] = {};
    if (!CCryptoStreamHelper::IsEncryptedStream(encrypted.Get()) ||
        !CCryptoStreamHelper::ReadHeader(encrypted.Get(), header))
        return nullptr;
    IImageData* deciphering = nullptr;
    if (CCryptoStreamHelper::CreateCryptoImageData(encrypted.Get(), password, header + 32, &deciphering) != 0)
        return nullptr;
    encrypted.Detach(); // the deciphering object releases its source
    return deciphering;
}

} // namespace test
