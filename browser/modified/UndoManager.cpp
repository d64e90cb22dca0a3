#include "base/core/Platform.h"

#include "browser/modified/UndoManager.h"

#include "base/shell/ShellFiles.h"
#include "image/data/ImageData.h"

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

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager()
{
    DeleteFile();
}

bool CUndoManager::SetKeepInMemory(bool inMemory)
{
    if (!m_undo.empty() || !m_redo.empty())
        return false;
    m_inMemory = inMemory;
    return true;
}

bool CUndoManager::OpenFile()
{
    if (m_file.IsOpen())
        return true;
    CString path;
    if (!CreateTempFileName(L"pxu", path))
        return false;
    // Delete-on-close as well as the explicit delete: the file goes even when
    // the process ends without running destructors.
    if (!m_file.Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)) {
        ::DeleteFileW(path);
        return false;
    }
    m_path = path;
    m_fileEnd = 0;
    return true;
}

void CUndoManager::DeleteFile()
{
    if (m_file.IsOpen())
        m_file.Close();
    if (!m_path.IsEmpty()) {
        ::DeleteFileW(m_path);
        m_path = L"";
    }
}

bool CUndoManager::Store(IImageData* data, State& state)
{
    if (data == nullptr)
        return false;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!ReadAll(data, *bytes))
        return false;
    if (m_inMemory) {
        state.bytes = std::move(bytes);
        state.size = static_cast<uint32_t>(state.bytes->size());
        return true;
    }
    if (!OpenFile() || !m_file.Seek(static_cast<int64_t>(m_fileEnd), FILE_BEGIN, nullptr))
        return false;
    uint32_t done = 0;
    const uint32_t size = static_cast<uint32_t>(bytes->size());
    while (done < size) {
        DWORD written = 0;
        const uint32_t block = size - done < kCopyBlock ? size - done : kCopyBlock;
        if (!m_file.Write(bytes->data() + done, block, &written) || written == 0)
            return false;
        done += written;
    }
    state.offset = m_fileEnd;
    state.size = size;
    m_fileEnd += size;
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
    if (!m_file.IsOpen() || !m_file.Seek(static_cast<int64_t>(state.offset), FILE_BEGIN, nullptr))
        return false;
    uint32_t done = 0;
    while (done < state.size) {
        DWORD read = 0;
        if (!m_file.Read(bytes.data() + done, state.size - done, &read) || read == 0)
            return false;
        done += read;
    }
    return WriteAll(data, bytes.data(), state.size);
}

bool CUndoManager::AddState(IImageData* data)
{
    State state;
    if (!Store(data, state))
        return false;
    m_undo.push_back(std::move(state));
    // The saved state was among the steps undone: it cannot come back now.
    if (m_savedPoint >= GetUndoCount())
        m_savedPoint = -1;
    m_redo.clear();
    return true;
}

bool CUndoManager::Undo(IImageData* current)
{
    if (!CanUndo())
        return false;
    RedoStep step;
    if (!Store(current, step.image))
        return false;
    step.undone = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(std::move(step));
    return true;
}

bool CUndoManager::UndoAll(IImageData* current)
{
    if (!CanUndo())
        return false;
    State image;
    if (!Store(current, image))
        return false;
    while (!m_undo.empty()) {
        RedoStep step;
        step.undone = std::move(m_undo.back());
        m_undo.pop_back();
        step.image = image;
        // The image before this step is what the step before it gives back.
        image = step.undone;
        m_redo.push_back(std::move(step));
    }
    return true;
}

bool CUndoManager::Redo()
{
    if (!CanRedo())
        return false;
    m_undo.push_back(std::move(m_redo.back().undone));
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
