#include "base/core/Platform.h"

#include "browser/modified/UndoManager.h"

#include "browser/modified/UndoTempFile.h"
#include "image/data/ImageData.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kCopyBlock = 64 * 1024;

// The data's bytes from its start; false when it cannot be read whole.
bool ReadAll(IImageData* data, std::vector<uint8_t>& bytes)
{
    if (!data->Seek(0, 0, nullptr))
        return false;
    const uint32_t size = data->GetSize();
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    uint32_t done = 0;
    while (done < size) {
        const uint32_t read = data->Read(bytes.data() + done, size - done);
        if (read == 0)
            return false;
        done += read;
    }
    return true;
}

bool WriteAll(IImageData* data, const uint8_t* bytes, uint32_t size)
{
    if (!data->Seek(0, 0, nullptr))
        return false;
    uint32_t done = 0;
    while (done < size) {
        const uint32_t written = data->Write(bytes + done, size - done);
        if (written == 0)
            return false;
        done += written;
    }
    return data->SetEndOfStream() && data->Seek(0, 0, nullptr);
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

bool CUndoManager::Store(const std::shared_ptr<const std::vector<uint8_t>>& bytes, State& state)
{
    if (m_inMemory) {
        state.bytes = bytes;
        state.offset = 0;
        state.size = static_cast<uint32_t>(bytes->size());
        return true;
    }
    if (!OpenFile())
        return false;
    const uint64_t begin = m_fileEnd;
    const uint32_t size = static_cast<uint32_t>(bytes->size());
    bool written = m_file->Seek(begin);
    uint32_t done = 0;
    while (written && done < size) {
        uint32_t step = 0;
        const uint32_t block = std::min(size - done, kCopyBlock);
        // A short write goes on from where it stopped; one that does nothing
        // is a full disk, and the state is not there.
        if (!m_file->Write(bytes->data() + done, block, &step) || step == 0 || step > block)
            written = false;
        else
            done += step;
    }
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

bool CUndoManager::Load(const State& state, IImageData* data)
{
    if (data == nullptr)
        return false;
    if (state.bytes)
        return WriteAll(data, state.bytes->data(), state.size);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(state.size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!m_file || !m_file->IsOpen() || !m_file->Seek(state.offset))
        return false;
    uint32_t done = 0;
    while (done < state.size) {
        uint32_t step = 0;
        const uint32_t block = std::min(state.size - done, kCopyBlock);
        if (!m_file->Read(bytes.data() + done, block, &step) || step == 0 || step > block)
            return false;
        done += step;
    }
    return WriteAll(data, bytes.data(), state.size);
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
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!ReadAll(data, *bytes))
        return false;
    if (!m_inMemory && !OpenFile())
        return false;
    m_currentKnown = false;
    DropRedo();
    State state;
    if (!Store(bytes, state))
        return false;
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
    } else {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadAll(current, *bytes) || !Store(bytes, step.image))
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
    } else {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadAll(current, *bytes) || !Store(bytes, image))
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
