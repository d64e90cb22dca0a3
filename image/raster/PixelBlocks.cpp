#include "base/core/Platform.h"

#include "image/raster/PixelBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Below this a block is the heap's: mapping pages for it would waste most of
// a 64 KB reservation.
constexpr size_t kMappedFrom = 32 * 1024;
constexpr size_t kPage = 4096;
// The pool keeps at most this much idle in blocks of up to kLargestIdle.
constexpr size_t kIdleLimit = 48u << 20;
constexpr size_t kLargestIdle = 16u << 20;
// Larger blocks are full-size pictures. One of them, the last freed, waits
// apart from the pool: a viewer going from photo to photo decodes the same
// large size again, and faulting in the fresh pages of a 24-megapixel picture
// costs more than decoding it. A request takes that block when it wastes at
// most a quarter of it.
constexpr size_t kLargestKept = 256u << 20;

constexpr uint32_t kHeapBlock = 0x48425850;   // "PXBH"
constexpr uint32_t kMappedBlock = 0x4D425850; // "PXBM"

// Sits before every block, keeping what follows aligned as the heap's own
// blocks are.
struct alignas(16) BlockHeader
{
    size_t mappedBytes;
    uint32_t kind;
};
static_assert(sizeof(BlockHeader) == 16, "the header keeps blocks 16-byte aligned");

class CIdlePool
{
public:
    // A block of exactly that many mapped bytes, or null.
    BlockHeader* Take(size_t mappedBytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (mappedBytes > kLargestIdle) {
            BlockHeader* header = m_large;
            if (header == nullptr || header->mappedBytes < mappedBytes ||
                header->mappedBytes - mappedBytes > header->mappedBytes / 4)
                return nullptr;
            m_large = nullptr;
            m_idleBytes -= header->mappedBytes;
            return header;
        }
        auto found = m_blocks.find(mappedBytes);
        if (found == m_blocks.end())
            return nullptr;
        BlockHeader* header = found->second;
        m_blocks.erase(found);
        m_idleBytes -= mappedBytes;
        return header;
    }

    // False when the pool is full: the caller unmaps the block.
    bool Keep(BlockHeader* header)
    {
        const size_t bytes = header->mappedBytes;
        if (bytes > kLargestKept)
            return false;
        if (bytes > kLargestIdle) {
            BlockHeader* replaced = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                replaced = m_large;
                if (replaced != nullptr)
                    m_idleBytes -= replaced->mappedBytes;
                m_large = header;
                m_idleBytes += bytes;
            }
            if (replaced != nullptr)
                VirtualFree(replaced, 0, MEM_RELEASE);
            return true;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idleBytes + bytes > kIdleLimit)
            return false;
        m_blocks.emplace(bytes, header);
        m_idleBytes += bytes;
        return true;
    }

    size_t IdleBytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_idleBytes;
    }

    void Trim()
    {
        std::multimap<size_t, BlockHeader*> blocks;
        BlockHeader* large = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            blocks.swap(m_blocks);
            std::swap(large, m_large);
            m_idleBytes = 0;
        }
        for (auto& entry : blocks)
            VirtualFree(entry.second, 0, MEM_RELEASE);
        if (large != nullptr)
            VirtualFree(large, 0, MEM_RELEASE);
    }

private:
    std::mutex m_mutex;
    std::multimap<size_t, BlockHeader*> m_blocks;
    BlockHeader* m_large = nullptr;
    size_t m_idleBytes = 0;
};

// Never destroyed: images held by other statics may be freed after this
// file's statics are gone.
CIdlePool& Pool()
{
    static CIdlePool* pool = new CIdlePool;
    return *pool;
}

} // namespace

void* AllocatePixelBlock(size_t bytes, bool zeroed)
{
    if (bytes > SIZE_MAX - sizeof(BlockHeader) - kPage)
        return nullptr;
    const size_t total = bytes + sizeof(BlockHeader);
    BlockHeader* header = nullptr;
    if (total < kMappedFrom) {
        void* memory = zeroed ? std::calloc(1, total) : std::malloc(total);
        if (memory == nullptr)
            return nullptr;
        header = static_cast<BlockHeader*>(memory);
        header->mappedBytes = 0;
        header->kind = kHeapBlock;
        return header + 1;
    }
    const size_t mapped = (total + kPage - 1) / kPage * kPage;
    header = Pool().Take(mapped);
    if (header != nullptr) {
        if (zeroed)
            std::memset(header + 1, 0, bytes);
        return header + 1;
    }
    // Fresh pages arrive zeroed.
    void* memory = VirtualAlloc(nullptr, mapped, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr)
        return nullptr;
    header = static_cast<BlockHeader*>(memory);
    header->mappedBytes = mapped;
    header->kind = kMappedBlock;
    return header + 1;
}

void FreePixelBlock(void* block)
{
    if (block == nullptr)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->kind == kHeapBlock) {
        std::free(header);
        return;
    }
    if (!Pool().Keep(header))
        VirtualFree(header, 0, MEM_RELEASE);
}

size_t IdlePixelBlockBytes()
{
    return Pool().IdleBytes();
}

void TrimPixelBlocks()
{
    Pool().Trim();
}
