#include "base/core/Platform.h"

#include "browser/modified/UndoManager.h"

#include "base/streams/StreamCopy.h"
#include "browser/modified/UndoTempFile.h"
#include "image/data/ImageData.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kCopyBlock = 64 * 1024;

// Writes at the data's position; false when it takes nothing.
bool WriteOn(IImageData* data, const uint8_t* bytes, uint32_t size)
{
    uint32_t done = 0;
    while (done < size) {
        const uint32_t written = data->Write(bytes + done, size - done);
        if (written == 0)
            return false;
        done += written;
    }
    return true;
}

bool WriteAll(IImageData* data, const uint8_t* bytes, uint32_t size)
{
    if (!data->Seek(0, 0, nullptr) || !WriteOn(data, bytes, size))
        return false;
    return data->SetEndOfStream() && data->Seek(0, 0, nullptr);
}

// A copy block's worth of memory, or none when even that is not there.
bool MakeBuffer(std::vector<uint8_t>& buffer, uint32_t size)
{
    try {
        buffer.resize(std::max<uint32_t>(std::min(size, kCopyBlock), 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Hands the data's bytes from its start to sink a block at a time, through
// buffer; false when the data cannot be read whole or sink refuses a block.
// A large state goes through one small buffer instead of a copy of all of
// it: a 50 MB image's bytes would otherwise be copied once more into fresh
// memory, which costs more than writing them.
template <typename Sink> bool ReadThrough(IImageData* data, std::vector<uint8_t>& buffer, Sink sink)
{
    if (!data->Seek(0, 0, nullptr))
        return false;
    const uint32_t size = data->GetSize();
    uint32_t done = 0;
    while (done < size) {
        const uint32_t block = std::min(size - done, static_cast<uint32_t>(buffer.size()));
        uint32_t got = 0;
        while (got < block) {
            const uint32_t read = data->Read(buffer.data() + got, block - got);
            if (read == 0)
                return false;
            got += read;
        }
        if (!sink(buffer.data(), block))
            return false;
        done += block;
    }
    return true;
}

} // namespace

CUndoManager::CUndoManager() : CUndoManager(std::make_unique<CUndoTempFile>()) {}

CUndoManager::CUndoManager(std::unique_ptr<IUndoFile> file) : m_file(std::move(file))
{
    if (!m_file)
        m_inMemory = true;
}

CUndoManager::~CUndoManager()
{
    if (m_file)
        m_file->Close();
}

const CString& CUndoManager::GetTemporaryPath() const
{
    static const CString kNone;
    return m_file ? m_file->GetPath() : kNone;
}

bool CUndoManager::SetKeepInMemory(bool inMemory)
{
    if (!m_undo.empty() || !m_redo.empty() || (!inMemory && !m_file))
        return false;
    m_inMemory = inMemory;
    return true;
}

bool CUndoManager::OpenFile()
{
    if (m_file->IsOpen())
        return true;
    if (!m_file->Open())
        return false;
    m_fileStart = m_file->GetLength();
    m_fileEnd = m_fileStart;
    return true;
}

bool CUndoManager::WriteBlocks(const uint8_t* bytes, uint32_t size)
{
    uint32_t done = 0;
    while (done < size) {
        uint32_t step = 0;
        const uint32_t block = std::min(size - done, kCopyBlock);
        // A short write goes on from where it stopped; one that does nothing
        // is a full disk, and the state is not there.
        if (!m_file->Write(bytes + done, block, &step) || step == 0 || step > block)
            return false;
        done += step;
    }
    return true;
}

bool CUndoManager::Store(IImageData* data, State& state)
{
    if (m_inMemory) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadWholeStream(data, *bytes))
            return false;
        state.bytes = std::move(bytes);
        state.offset = 0;
        state.size = static_cast<uint32_t>(state.bytes->size());
        return true;
    }
    std::vector<uint8_t> buffer;
    if (!OpenFile() || !MakeBuffer(buffer, data->GetSize()))
        return false;
    const uint64_t begin = m_fileEnd;
    const uint32_t size = data->GetSize();
    const bool written =
        m_file->Seek(begin) && ReadThrough(data, buffer, [this](const uint8_t* bytes, uint32_t size) {
            return WriteBlocks(bytes, size);
        });
    if (!written) {
        // What did get written must not stay behind the end mark, where the
        // next state would start after it.
        m_file->Truncate(begin);
        return false;
    }
    state.bytes.reset();
    state.offset = begin;
    state.size = size;
    m_fileEnd = begin + size;
    return true;
}

bool CUndoManager::ReadStateBytes(const State& state, std::vector<uint8_t>& buffer, IImageData* data)
{
    if (!m_file->Seek(state.offset))
        return false;
    uint32_t done = 0;
    while (done < state.size) {
        uint32_t step = 0;
        const uint32_t block = std::min(state.size - done, static_cast<uint32_t>(buffer.size()));
        if (!m_file->Read(buffer.data(), block, &step) || step == 0 || step > block)
            return false;
        if (data != nullptr && !WriteOn(data, buffer.data(), step))
            return false;
        done += step;
    }
    return true;
}

bool CUndoManager::Load(const State& state, IImageData* data)
{
    if (data == nullptr)
        return false;
    if (state.bytes)
        return WriteAll(data, state.bytes->data(), state.size);
    std::vector<uint8_t> buffer;
    if (!m_file || !m_file->IsOpen() || !MakeBuffer(buffer, state.size))
        return false;
    // Read through once before the data is touched, so that a state the file
    // cannot give back whole leaves the data as it was; the second reading
    // comes from the system's cache.
    if (!ReadStateBytes(state, buffer, nullptr))
        return false;
    if (!data->Seek(0, 0, nullptr))
        return false;
    if (!ReadStateBytes(state, buffer, data)) {
        // The file failed between the two readings: no mix of old and new
        // bytes stays behind.
        data->Seek(0, 0, nullptr);
        data->SetEndOfStream();
        return false;
    }
    return data->SetEndOfStream() && data->Seek(0, 0, nullptr);
}

bool CUndoManager::IsReadable(IImageData* data)
{
    std::vector<uint8_t> buffer;
    return MakeBuffer(buffer, data->GetSize()) &&
           ReadThrough(data, buffer, [](const uint8_t*, uint32_t) { return true; });
}

void CUndoManager::DropRedo()
{
    m_redo.clear();
    // The saved state was among the steps undone: it cannot come back now.
    if (m_savedPoint > GetUndoCount())
        m_savedPoint = -1;
    if (m_inMemory || !m_file->IsOpen())
        return;
    // Only the undo states are kept; whatever lies after the last of them
    // belonged to the redo steps or was the image a Redo returned to.
    uint64_t keep = m_fileStart;
    for (const State& state : m_undo)
        if (!state.bytes)
            keep = std::max(keep, state.offset + state.size);
    if (keep < m_fileEnd && m_file->Truncate(keep))
        m_fileEnd = keep;
}

bool CUndoManager::AddState(IImageData* data)
{
    if (data == nullptr)
        return false;
    State state;
    if (m_inMemory) {
        if (!Store(data, state))
            return false;
        m_currentKnown = false;
        DropRedo();
    } else {
        // Data that cannot be read changes nothing: neither the redo steps
        // and the known current image given up below, nor a file made for
        // it. When there is any of them it is read through once first;
        // otherwise a failed Store cuts the file back itself.
        if ((!m_file->IsOpen() || !m_redo.empty() || m_currentKnown) && !IsReadable(data))
            return false;
        if (!OpenFile())
            return false;
        m_currentKnown = false;
        DropRedo();
        if (!Store(data, state))
            return false;
    }
    m_undo.push_back(std::move(state));
    if (m_savedPoint >= GetUndoCount())
        m_savedPoint = -1;
    return true;
}

bool CUndoManager::Undo(IImageData* current)
{
    if (!CanUndo() || current == nullptr)
        return false;
    RedoStep step;
    if (m_currentKnown) {
        step.image = m_current;
    } else if (!Store(current, step.image)) {
        return false;
    }
    step.undone = std::move(m_undo.back());
    m_undo.pop_back();
    m_current = step.undone;
    m_currentKnown = true;
    m_redo.push_back(std::move(step));
    return true;
}

bool CUndoManager::UndoAll(IImageData* current)
{
    if (!CanUndo() || current == nullptr)
        return false;
    State image;
    if (m_currentKnown) {
        image = m_current;
    } else if (!Store(current, image)) {
        return false;
    }
    while (!m_undo.empty()) {
        RedoStep step;
        step.undone = std::move(m_undo.back());
        m_undo.pop_back();
        step.image = image;
        // The image before this step is what the step before it gives back.
        image = step.undone;
        m_redo.push_back(std::move(step));
    }
    m_current = image;
    m_currentKnown = true;
    return true;
}

bool CUndoManager::Redo()
{
    if (!CanRedo())
        return false;
    m_undo.push_back(std::move(m_redo.back().undone));
    m_current = std::move(m_redo.back().image);
    m_currentKnown = true;
    m_redo.pop_back();
    return true;
}

bool CUndoManager::ReadUndoState(IImageData* data)
{
    return CanUndo() && Load(m_undo.back(), data);
}

bool CUndoManager::ReadRedoState(IImageData* data)
{
    return CanRedo() && Load(m_redo.back().image, data);
}

bool CUndoManager::ReadOriginalState(IImageData* data)
{
    return CanUndo() && Load(m_undo.front(), data);
}

bool CUndoManager::MarkSaved()
{
    m_savedPoint = GetUndoCount();
    return true;
}
