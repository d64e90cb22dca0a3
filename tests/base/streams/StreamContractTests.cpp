#include "base/core/Platform.h"

#include "base/crypto/CryptoInputStream.h"
#include "base/crypto/CryptoOutputStream.h"
#include "base/streams/BufferedStream.h"
#include "base/streams/FileStream.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/MemoryStream.h"
#include "base/streams/SubStream.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// What every stream promises through the Stream interface, checked once for
// each stream class. A class's own promises beyond it (buffer sizes, windows,
// saturation at 4 GiB) stay with its own tests.
//
// Each class has a traits struct: how to make one holding some bytes with the
// position at 0, how to see what it holds, and which parts of the interface it
// implements. A class that cannot write or cannot seek past its end says so
// there and is checked for refusing, never left out.

using test::Bytes;
using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

// How a seek to a target past the end is answered.
enum class PastEnd
{
    Kept,    // the position lies past the end, reads give nothing
    Clamped, // the position stops at the end
};

// How a seek to a target before the start is answered.
enum class BeforeStart
{
    Clamped, // the position becomes 0
    Refused, // false, the position unchanged
};

// How a seek to a target that 32 bits cannot hold is answered.
enum class Beyond32
{
    Refused,   // false, the position unchanged, rather than wrapped onto data near the start
    Clamped,   // the position stops at the end
    Unchecked, // 64-bit positions (the file stream's own tests cover them)
};

// How SetEndOfStream is answered.
enum class Truncation
{
    Cuts,    // the size becomes the position
    Refused, // false, nothing changes
    Window,  // goes to the inner stream while the window keeps its length
};

constexpr uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr uint8_t kIv[16] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                             0xA8, 0xA9, 0xAA, 0xAB, 0,    0,    0,    0};

// Everything the stream holds; its position is put back.
Bytes ReadAll(Stream& stream)
{
    const uint32_t position = stream.GetPosition();
    Bytes bytes(stream.GetSize());
    stream.Seek(0, kBegin, nullptr);
    bytes.resize(bytes.empty() ? 0 : stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    stream.Seek(position, kBegin, nullptr);
    return bytes;
}

Bytes Encipher(const Bytes& plain)
{
    CMemoryStream target;
    CCryptoOutputStream out;
    EXPECT_TRUE(out.Init(&target, kKey, kIv));
    if (!plain.empty()) {
        EXPECT_EQ(out.Write(plain.data(), static_cast<uint32_t>(plain.size())), plain.size());
    }
    EXPECT_TRUE(out.Close());
    return ReadAll(target);
}

Bytes Decipher(Stream& source)
{
    const uint32_t position = source.GetPosition();
    source.Seek(0, kBegin, nullptr);
    CCryptoInputStream in;
    EXPECT_TRUE(in.Init(&source, kKey, kIv));
    const Bytes bytes = ReadAll(in);
    in.Close();
    source.Seek(position, kBegin, nullptr);
    return bytes;
}

struct MemoryTraits
{
    static constexpr const char* kName = "CMemoryStream";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = true;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Refused;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Cuts;
    static constexpr const char* kStaleGap = nullptr;

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes)
        {
            if (!bytes.empty())
                m_stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_stream.Seek(0, kBegin, nullptr);
        }
        Stream& Get() { return m_stream; }
        Bytes Contents()
        {
            const auto* data = static_cast<const uint8_t*>(m_stream.GetBuffer());
            return Bytes(data, data + m_stream.GetSize());
        }

    private:
        CMemoryStream m_stream;
    };
};

struct LinkedMemoryTraits
{
    static constexpr const char* kName = "CLinkedMemoryStream";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = true;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Refused;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Cuts;
    static constexpr const char* kStaleGap = nullptr;

    class Fixture
    {
    public:
        // Small blocks, so that the bytes of one test span several.
        explicit Fixture(const Bytes& bytes) : m_stream(0, 64)
        {
            if (!bytes.empty())
                m_stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_stream.Seek(0, kBegin, nullptr);
        }
        Stream& Get() { return m_stream; }
        Bytes Contents() { return ReadAll(m_stream); }

    private:
        CLinkedMemoryStream m_stream;
    };
};

struct FileTraits
{
    static constexpr const char* kName = "CFileStream";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = true;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Refused;
    static constexpr Beyond32 kBeyond32 = Beyond32::Unchecked;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Cuts;
    static constexpr const char* kStaleGap = nullptr;

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes)
        {
            const CString path = m_folder / L"stream.bin";
            EXPECT_TRUE(
                m_stream.Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
            if (!bytes.empty())
                m_stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_stream.Seek(0, kBegin, nullptr);
        }
        Stream& Get() { return m_stream; }
        Bytes Contents() { return ReadAll(m_stream); }

    private:
        test::CTempFolder m_folder;
        CFileStream m_stream;
    };
};

// A bounded window in the middle of an inner stream: bytes before and after
// it must never be touched.
struct BoundedSubTraits
{
    static constexpr const char* kName = "CSubStream (bounded)";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = false;
    static constexpr PastEnd kPastEnd = PastEnd::Clamped;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Clamped;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Window;
    static constexpr const char* kStaleGap = nullptr;
    static constexpr uint32_t kBase = 37;
    static constexpr uint32_t kTail = 23;

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes) : m_size(static_cast<uint32_t>(bytes.size()))
        {
            Bytes all = Pattern(kBase, 100);
            test::PutBytes(all, bytes);
            test::PutBytes(all, Pattern(kTail, 200));
            m_inner.Write(all.data(), static_cast<uint32_t>(all.size()));
            EXPECT_TRUE(m_stream.Init(&m_inner, kBase, m_size));
        }
        ~Fixture()
        {
            // The bytes around the window are never touched.
            const auto* data = static_cast<const uint8_t*>(m_inner.GetBuffer());
            if (m_inner.GetSize() >= kBase) {
                EXPECT_EQ(Bytes(data, data + kBase), Pattern(kBase, 100));
            }
            if (m_inner.GetSize() == kBase + m_size + kTail) {
                EXPECT_EQ(Bytes(data + kBase + m_size, data + m_inner.GetSize()), Pattern(kTail, 200));
            }
        }
        Stream& Get() { return m_stream; }
        Bytes Contents()
        {
            const auto* data = static_cast<const uint8_t*>(m_inner.GetBuffer());
            const uint32_t end = std::min(m_inner.GetSize(), kBase + m_size);
            return end <= kBase ? Bytes() : Bytes(data + kBase, data + end);
        }

    private:
        uint32_t m_size;
        CMemoryStream m_inner;
        CSubStream m_stream;
    };
};

// An unbounded window from an offset to the inner stream's end.
struct UnboundedSubTraits
{
    static constexpr const char* kName = "CSubStream (unbounded)";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = true;
    static constexpr PastEnd kPastEnd = PastEnd::Clamped;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Clamped;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Cuts;
    static constexpr const char* kStaleGap = nullptr;
    static constexpr uint32_t kBase = 37;

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes)
        {
            Bytes all = Pattern(kBase, 100);
            test::PutBytes(all, bytes);
            m_inner.Write(all.data(), static_cast<uint32_t>(all.size()));
            m_inner.Seek(kBase, kBegin, nullptr);
            EXPECT_TRUE(m_stream.Init(&m_inner));
        }
        Stream& Get() { return m_stream; }
        Bytes Contents()
        {
            const auto* data = static_cast<const uint8_t*>(m_inner.GetBuffer());
            EXPECT_EQ(Bytes(data, data + kBase), Pattern(kBase, 100));
            return Bytes(data + kBase, data + m_inner.GetSize());
        }

    private:
        CMemoryStream m_inner;
        CSubStream m_stream;
    };
};

struct BufferedTraits
{
    static constexpr const char* kName = "CBufferedStream";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = false;
    static constexpr bool kGrows = false;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Refused;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Refused;
    static constexpr const char* kStaleGap = nullptr;

    class Fixture
    {
    public:
        // A small buffer, so that the tests cross refills.
        explicit Fixture(const Bytes& bytes)
        {
            if (!bytes.empty())
                m_inner.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_inner.Seek(0, kBegin, nullptr);
            EXPECT_TRUE(m_stream.Init(&m_inner, 64));
        }
        Stream& Get() { return m_stream; }
        Bytes Contents() { return ReadAll(m_inner); }

    private:
        CMemoryStream m_inner;
        CBufferedStream m_stream;
    };
};

struct CryptoInputTraits
{
    static constexpr const char* kName = "CCryptoInputStream";
    static constexpr bool kReads = true;
    static constexpr bool kWrites = false;
    static constexpr bool kGrows = false;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Refused;
    static constexpr bool kSizeFollowsPosition = false;
    static constexpr Truncation kTruncation = Truncation::Refused;
    static constexpr const char* kStaleGap = nullptr;

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes)
        {
            const Bytes cipher = Encipher(bytes);
            if (!cipher.empty())
                m_source.Write(cipher.data(), static_cast<uint32_t>(cipher.size()));
            m_source.Seek(0, kBegin, nullptr);
            EXPECT_TRUE(m_stream.Init(&m_source, kKey, kIv, 512));
        }
        Stream& Get() { return m_stream; }
        Bytes Contents() { return Decipher(m_source); }

    private:
        CMemoryStream m_source;
        CCryptoInputStream m_stream;
    };
};

struct CryptoOutputTraits
{
    static constexpr const char* kName = "CCryptoOutputStream";
    static constexpr bool kReads = false;
    static constexpr bool kWrites = true;
    static constexpr bool kGrows = true;
    static constexpr PastEnd kPastEnd = PastEnd::Kept;
    static constexpr BeforeStart kBeforeStart = BeforeStart::Clamped;
    static constexpr Beyond32 kBeyond32 = Beyond32::Refused;
    // The size is at least the position, which counts the bytes still in
    // the buffer; a seek past the end therefore shows in it before anything
    // is written there.
    static constexpr bool kSizeFollowsPosition = true;
    static constexpr Truncation kTruncation = Truncation::Cuts;
    // A gap in the ciphertext deciphers to keystream, whatever the target
    // holds there; the cipher promises nothing about it.
    static constexpr const char* kStaleGap = "";

    class Fixture
    {
    public:
        explicit Fixture(const Bytes& bytes)
        {
            EXPECT_TRUE(m_stream.Init(&m_target, kKey, kIv, 512));
            if (!bytes.empty())
                m_stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_stream.Seek(0, kBegin, nullptr);
        }
        Stream& Get() { return m_stream; }
        Bytes Contents()
        {
            EXPECT_TRUE(m_stream.Flush());
            return Decipher(m_target);
        }

    private:
        CMemoryStream m_target;
        CCryptoOutputStream m_stream;
    };
};

template <typename Traits> class StreamContract : public testing::Test
{
protected:
    static constexpr uint32_t kSize = 300;
    const Bytes m_bytes = Pattern(kSize, 7);
};

using StreamTypes = testing::Types<MemoryTraits, LinkedMemoryTraits, FileTraits, BoundedSubTraits,
                                   UnboundedSubTraits, BufferedTraits, CryptoInputTraits, CryptoOutputTraits>;

class StreamNames
{
public:
    template <typename Traits> static std::string GetName(int)
    {
        std::string name = Traits::kName;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    }
};

TYPED_TEST_SUITE(StreamContract, StreamTypes, StreamNames);

// The byte at position, read through the stream; -1 when none comes.
int ByteAt(Stream& stream)
{
    uint8_t value = 0;
    return stream.ReadByte(&value) ? value : -1;
}

TYPED_TEST(StreamContract, StartsAtZeroWithItsSize)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    EXPECT_EQ(stream.GetSize(), this->kSize);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_FALSE(stream.IsEOF());
    EXPECT_EQ(fixture.Contents(), this->m_bytes);

    typename TypeParam::Fixture empty(Bytes{});
    EXPECT_EQ(empty.Get().GetSize(), 0u);
    EXPECT_EQ(empty.Get().GetPosition(), 0u);
    EXPECT_TRUE(empty.Get().IsEOF());
}

TYPED_TEST(StreamContract, ReadsEverythingInPiecesThenNothing)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    Bytes got;
    uint8_t piece[64];
    if (!TypeParam::kReads) {
        EXPECT_EQ(stream.Read(piece, sizeof piece), 0u);
        EXPECT_EQ(ByteAt(stream), -1);
        EXPECT_EQ(stream.GetPosition(), 0u);
        return;
    }
    // Piece sizes that straddle every buffer and block boundary, bytes too.
    for (uint32_t n = 1; got.size() < this->kSize; n = n % 61 + 2) {
        if (n % 5 == 0) {
            const int value = ByteAt(stream);
            ASSERT_GE(value, 0) << got.size();
            got.push_back(static_cast<uint8_t>(value));
        } else {
            const uint32_t read = stream.Read(piece, n);
            ASSERT_GT(read, 0u) << got.size();
            ASSERT_LE(read, n);
            got.insert(got.end(), piece, piece + read);
        }
        EXPECT_EQ(stream.GetPosition(), got.size());
    }
    EXPECT_EQ(got, this->m_bytes);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(piece, sizeof piece), 0u);
    EXPECT_EQ(ByteAt(stream), -1);
    EXPECT_EQ(stream.GetPosition(), this->kSize);
}

TYPED_TEST(StreamContract, ReadsAtTheEndAreShort)
{
    if (!TypeParam::kReads)
        return;
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(this->kSize - 3, kBegin, nullptr));
    uint8_t piece[10] = {};
    ASSERT_EQ(stream.Read(piece, sizeof piece), 3u);
    EXPECT_EQ(Bytes(piece, piece + 3), Bytes(this->m_bytes.end() - 3, this->m_bytes.end()));
    EXPECT_EQ(stream.GetPosition(), this->kSize);
    EXPECT_TRUE(stream.IsEOF());
}

TYPED_TEST(StreamContract, SeeksFromEachOrigin)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    struct Step
    {
        int64_t offset;
        int origin;
        uint32_t position;
    };
    const Step steps[] = {
        {100, kBegin, 100},
        {-10, kCurrent, 90},
        {25, kCurrent, 115},
        {-1, kEnd, this->kSize - 1},
        {0, kBegin, 0},
        {0, kEnd, this->kSize},
        {-int64_t(this->kSize), kCurrent, 0},
        {0, kCurrent, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.offset << " from " << step.origin);
        uint64_t reported = UINT64_MAX;
        ASSERT_TRUE(stream.Seek(step.offset, step.origin, &reported));
        EXPECT_EQ(reported, step.position);
        EXPECT_EQ(stream.GetPosition(), step.position);
        EXPECT_EQ(stream.IsEOF(), step.position >= this->kSize);
        if (TypeParam::kReads && step.position < this->kSize) {
            EXPECT_EQ(ByteAt(stream), this->m_bytes[step.position]);
            // Back onto the byte just read, relative to the new position.
            ASSERT_TRUE(stream.Seek(-1, kCurrent, nullptr));
            EXPECT_EQ(stream.GetPosition(), step.position);
        }
    }
    // Without a place for the new position.
    ASSERT_TRUE(stream.Seek(42, kBegin, nullptr));
    EXPECT_EQ(stream.GetPosition(), 42u);
}

// Every origin, targets inside, before, past and far past the stream, and
// unknown origins. Where a write is possible, it lands where the seek said.
TYPED_TEST(StreamContract, SeekTable)
{
    const int64_t size = this->kSize;
    enum Expect
    {
        kAt,          // the position given
        kBeforeStart, // as the class answers a target before 0
        kPastEnd,     // as the class answers a target past the end (the position given)
        kRefused,     // false, the position unchanged
        kBeyond32,    // as the class answers a target 32 bits cannot hold
    };
    struct Case
    {
        uint32_t start;
        int64_t offset;
        int origin;
        Expect expect;
        int64_t position;
    };
    const Case cases[] = {
        {5, 7, kBegin, kAt, 7},
        {5, -1, kBegin, kBeforeStart, 0},
        {7, -3, kCurrent, kAt, 4},
        {7, 2, kCurrent, kAt, 9},
        {7, -30, kCurrent, kBeforeStart, 0},
        {0, -size - 20, kEnd, kBeforeStart, 0},
        {0, -4, kEnd, kAt, size - 4},
        {9, 0, kEnd, kAt, size},
        {0, 5, kEnd, kPastEnd, size + 5},
        {0, 0xFFFFFFF0, kBegin, kPastEnd, 0xFFFFFFF0},
        {3, 0, 3, kRefused, 0},
        {3, 0, -1, kRefused, 0},
        {3, 0x100000000, kBegin, kBeyond32, 0},
        {3, 0xFFFFFFFF - 2, kCurrent, kBeyond32, 0},
        {3, INT64_MAX, kCurrent, kBeyond32, 0},
        {3, INT64_MAX, kEnd, kBeyond32, 0},
        {3, INT64_MIN, kCurrent, kBeforeStart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.start << ", " << c.offset << " from origin " << c.origin);
        Expect expect = c.expect;
        int64_t position = c.position;
        switch (expect) {
        case kBeforeStart:
            expect = TypeParam::kBeforeStart == BeforeStart::Clamped ? kAt : kRefused;
            break;
        case kPastEnd:
            if (TypeParam::kPastEnd == PastEnd::Clamped)
                position = size;
            expect = kAt;
            break;
        case kBeyond32:
            if (TypeParam::kBeyond32 == Beyond32::Unchecked)
                continue;
            expect = TypeParam::kBeyond32 == Beyond32::Refused ? kRefused : kAt;
            position = size;
            break;
        default:
            break;
        }

        typename TypeParam::Fixture fixture(this->m_bytes);
        Stream& stream = fixture.Get();
        ASSERT_TRUE(stream.Seek(c.start, kBegin, nullptr));
        uint64_t reported = 12345;
        const bool moved = stream.Seek(c.offset, c.origin, &reported);
        if (expect == kRefused) {
            EXPECT_FALSE(moved);
            EXPECT_EQ(reported, 12345u);
            position = c.start;
        } else {
            EXPECT_TRUE(moved);
            EXPECT_EQ(reported, uint64_t(position));
        }
        EXPECT_EQ(stream.GetPosition(), uint64_t(position));
        EXPECT_EQ(stream.GetSize(), TypeParam::kSizeFollowsPosition ? std::max(size, position) : size);

        // The stream really stands where it says.
        if (TypeParam::kReads && position < size) {
            EXPECT_EQ(ByteAt(stream), this->m_bytes[size_t(position)]);
            ASSERT_TRUE(stream.Seek(position, kBegin, nullptr));
        }
        if (TypeParam::kWrites && position <= size + 5) {
            const bool written = stream.WriteByte(0xEE);
            if (!TypeParam::kGrows && position >= size) {
                EXPECT_FALSE(written);
                continue;
            }
            ASSERT_TRUE(written);
            const Bytes all = fixture.Contents();
            ASSERT_EQ(all.size(), std::max<size_t>(this->kSize, size_t(position) + 1));
            EXPECT_EQ(all[size_t(position)], 0xEE);
            // Nothing before it moved (a gap past the old end aside).
            const size_t kept = std::min<size_t>(this->kSize, size_t(position));
            EXPECT_EQ(Bytes(all.begin(), all.begin() + kept),
                      Bytes(this->m_bytes.begin(), this->m_bytes.begin() + kept));
        }
    }
}

TYPED_TEST(StreamContract, UnknownOriginIsRefused)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(10, kBegin, nullptr));
    for (int origin : {-1, 3, 7}) {
        EXPECT_FALSE(stream.Seek(1, origin, nullptr)) << origin;
        EXPECT_EQ(stream.GetPosition(), 10u) << origin;
    }
    if (TypeParam::kReads) {
        EXPECT_EQ(ByteAt(stream), this->m_bytes[10]);
    }
}

TYPED_TEST(StreamContract, SeekBeforeTheStart)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(10, kBegin, nullptr));
    const bool moved = stream.Seek(-20, kCurrent, nullptr);
    if (TypeParam::kBeforeStart == BeforeStart::Clamped) {
        EXPECT_TRUE(moved);
        EXPECT_EQ(stream.GetPosition(), 0u);
    } else {
        EXPECT_FALSE(moved);
        EXPECT_EQ(stream.GetPosition(), 10u);
    }
    if (TypeParam::kReads) {
        EXPECT_EQ(ByteAt(stream), this->m_bytes[stream.GetPosition()]);
    }
}

TYPED_TEST(StreamContract, SeekPastTheEnd)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    uint64_t reported = 0;
    ASSERT_TRUE(stream.Seek(this->kSize + 100, kBegin, &reported));
    const uint32_t expected = TypeParam::kPastEnd == PastEnd::Kept ? this->kSize + 100 : this->kSize;
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(stream.GetPosition(), expected);
    EXPECT_TRUE(stream.IsEOF());
    // Only looking does not move the end.
    EXPECT_EQ(stream.GetSize(), TypeParam::kSizeFollowsPosition ? expected : this->kSize);
    uint8_t piece[8];
    EXPECT_EQ(stream.Read(piece, sizeof piece), 0u);
    EXPECT_EQ(ByteAt(stream), -1);
    ASSERT_TRUE(stream.Seek(0, kEnd, &reported));
    EXPECT_EQ(reported, this->kSize);
    EXPECT_EQ(fixture.Contents(), this->m_bytes);
}

TYPED_TEST(StreamContract, ZeroCountsAndNullBuffersDoNothing)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(50, kBegin, nullptr));
    uint8_t piece[8] = {};
    EXPECT_EQ(stream.Read(piece, 0), 0u);
    EXPECT_EQ(stream.Read(nullptr, 5), 0u);
    EXPECT_EQ(stream.Write(piece, 0), 0u);
    EXPECT_EQ(stream.Write(nullptr, 5), 0u);
    EXPECT_FALSE(stream.ReadByte(nullptr));
    EXPECT_EQ(stream.GetPosition(), 50u);
    EXPECT_EQ(stream.GetSize(), this->kSize);
    if (TypeParam::kReads) {
        EXPECT_EQ(ByteAt(stream), this->m_bytes[50]);
    }
    EXPECT_EQ(fixture.Contents(), this->m_bytes);
}

TYPED_TEST(StreamContract, WritesOverwriteInPlace)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    const Bytes patch = Pattern(20, 99);
    ASSERT_TRUE(stream.Seek(10, kBegin, nullptr));
    if (!TypeParam::kWrites) {
        EXPECT_EQ(stream.Write(patch.data(), 20), 0u);
        EXPECT_FALSE(stream.WriteByte(1));
        EXPECT_EQ(stream.GetPosition(), 10u);
        EXPECT_EQ(stream.GetSize(), this->kSize);
        EXPECT_EQ(fixture.Contents(), this->m_bytes);
        return;
    }
    ASSERT_EQ(stream.Write(patch.data(), 20), 20u);
    EXPECT_EQ(stream.GetPosition(), 30u);
    ASSERT_TRUE(stream.WriteByte(0xEE));
    EXPECT_EQ(stream.GetPosition(), 31u);
    EXPECT_EQ(stream.GetSize(), this->kSize);

    Bytes expected = this->m_bytes;
    std::copy(patch.begin(), patch.end(), expected.begin() + 10);
    expected[30] = 0xEE;
    EXPECT_EQ(fixture.Contents(), expected);
    if (TypeParam::kReads) {
        ASSERT_TRUE(stream.Seek(9, kBegin, nullptr));
        EXPECT_EQ(ByteAt(stream), expected[9]);
        EXPECT_EQ(ByteAt(stream), expected[10]);
    }
}

TYPED_TEST(StreamContract, WritesAtTheEndGrowTheStreamOrStopAtIt)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    if (!TypeParam::kWrites)
        return;
    const Bytes tail = Pattern(10, 50);
    ASSERT_TRUE(stream.Seek(-4, kEnd, nullptr));
    const uint32_t written = stream.Write(tail.data(), 10);
    Bytes expected = this->m_bytes;
    if (TypeParam::kGrows) {
        ASSERT_EQ(written, 10u);
        expected.resize(this->kSize - 4);
        test::PutBytes(expected, tail);
    } else {
        // Cut at the end: the four bytes that fit.
        ASSERT_EQ(written, 4u);
        std::copy(tail.begin(), tail.begin() + 4, expected.end() - 4);
        EXPECT_FALSE(stream.WriteByte(1));
    }
    EXPECT_EQ(stream.GetPosition(), expected.size());
    EXPECT_EQ(stream.GetSize(), expected.size());
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(fixture.Contents(), expected);
}

TYPED_TEST(StreamContract, AGapWrittenPastTheEndReadsAsZeros)
{
    if (!TypeParam::kWrites || !TypeParam::kGrows || TypeParam::kPastEnd != PastEnd::Kept)
        return;
    if (TypeParam::kStaleGap && !*TypeParam::kStaleGap)
        return;
    if (TypeParam::kStaleGap)
        GTEST_SKIP() << TypeParam::kStaleGap;
    // Old bytes first, then the end moved back over them: whatever the stream
    // kept of them must not come back in the gap.
    typename TypeParam::Fixture fixture(Bytes(this->kSize, 0xAA));
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(20, kBegin, nullptr));
    ASSERT_TRUE(stream.SetEndOfStream());
    ASSERT_TRUE(stream.Seek(200, kBegin, nullptr));
    ASSERT_TRUE(stream.WriteByte(0x55));
    EXPECT_EQ(stream.GetSize(), 201u);
    Bytes expected(201, 0);
    std::fill(expected.begin(), expected.begin() + 20, 0xAA);
    expected[200] = 0x55;
    EXPECT_EQ(fixture.Contents(), expected);
}

TYPED_TEST(StreamContract, SetEndOfStreamCutsAtThePosition)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(120, kBegin, nullptr));
    const bool cut = stream.SetEndOfStream();
    switch (TypeParam::kTruncation) {
    case Truncation::Cuts: {
        ASSERT_TRUE(cut);
        EXPECT_EQ(stream.GetSize(), 120u);
        EXPECT_EQ(stream.GetPosition(), 120u);
        EXPECT_TRUE(stream.IsEOF());
        uint64_t reported = 0;
        ASSERT_TRUE(stream.Seek(0, kEnd, &reported));
        EXPECT_EQ(reported, 120u);
        EXPECT_EQ(fixture.Contents(), Bytes(this->m_bytes.begin(), this->m_bytes.begin() + 120));
        if (TypeParam::kReads) {
            ASSERT_TRUE(stream.Seek(119, kBegin, nullptr));
            EXPECT_EQ(ByteAt(stream), this->m_bytes[119]);
            EXPECT_EQ(ByteAt(stream), -1);
        }
        break;
    }
    case Truncation::Refused:
        EXPECT_FALSE(cut);
        EXPECT_EQ(stream.GetSize(), this->kSize);
        EXPECT_EQ(stream.GetPosition(), 120u);
        EXPECT_EQ(fixture.Contents(), this->m_bytes);
        break;
    case Truncation::Window:
        // A bounded window keeps its length; the cut reaches the inner
        // stream, so the window now reads only up to it.
        EXPECT_TRUE(cut);
        EXPECT_EQ(stream.GetSize(), this->kSize);
        EXPECT_EQ(fixture.Contents(), Bytes(this->m_bytes.begin(), this->m_bytes.begin() + 120));
        break;
    }
}

TYPED_TEST(StreamContract, FlushKeepsEverything)
{
    typename TypeParam::Fixture fixture(this->m_bytes);
    Stream& stream = fixture.Get();
    ASSERT_TRUE(stream.Seek(33, kBegin, nullptr));
    // A read-only stream may answer either way.
    const bool flushed = stream.Flush();
    if (TypeParam::kWrites) {
        EXPECT_TRUE(flushed);
    }
    EXPECT_EQ(stream.GetPosition(), 33u);
    EXPECT_EQ(stream.GetSize(), this->kSize);
    if (TypeParam::kReads) {
        EXPECT_EQ(ByteAt(stream), this->m_bytes[33]);
    }
    EXPECT_EQ(fixture.Contents(), this->m_bytes);
}

} // namespace
