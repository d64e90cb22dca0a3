#include "base/core/Platform.h"

#include "image/raster/ResampleKernels.h"

#include "image/raster/Image.h"
#include "image/data/SharedBuffer.h"
#include "base/core/HandleOwner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// How a kernel turns its averaged pixel into bytes of the caller's rows.
enum class Output
{
    Rgb24,      // 24-bit source into 24-bit rows
    Rgba32,     // 32-bit source into 32-bit rows, straight alpha
    Composite24 // 32-bit source over the 24-bit background already in the rows
};

template <Output kOutput>
inline void Store(uint8_t* out, uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha)
{
    if constexpr (kOutput == Output::Rgb24) {
        out[0] = static_cast<uint8_t>(blue);
        out[1] = static_cast<uint8_t>(green);
        out[2] = static_cast<uint8_t>(red);
    } else if constexpr (kOutput == Output::Rgba32) {
        out[0] = static_cast<uint8_t>(blue);
        out[1] = static_cast<uint8_t>(green);
        out[2] = static_cast<uint8_t>(red);
        out[3] = static_cast<uint8_t>(alpha);
    } else {
        if (alpha == 0)
            return;
        if (alpha >= 255) {
            out[0] = static_cast<uint8_t>(blue);
            out[1] = static_cast<uint8_t>(green);
            out[2] = static_cast<uint8_t>(red);
            return;
        }
        const uint32_t rest = 255 - alpha;
        out[0] = static_cast<uint8_t>((blue * alpha + out[0] * rest) >> 8);
        out[1] = static_cast<uint8_t>((green * alpha + out[1] * rest) >> 8);
        out[2] = static_cast<uint8_t>((red * alpha + out[2] * rest) >> 8);
    }
}

constexpr int SourceBytes(Output output)
{
    return output == Output::Rgb24 ? 3 : 4;
}

constexpr int TargetBytes(Output output)
{
    return output == Output::Rgba32 ? 4 : 3;
}

// The caller's holder when there is one, so its memory survives the call.
class Scratch
{
public:
    explicit Scratch(CSharedBufferHolder* holder) : m_holder(holder != nullptr ? holder : &m_own) {}

    // Reserves size bytes at an 8-byte boundary; call Allocate once all the
    // reservations are made.
    uint64_t Reserve(uint64_t size)
    {
        const uint64_t offset = m_size;
        m_size += (size + 7) & ~uint64_t{7};
        return offset;
    }
    bool Allocate()
    {
        if (m_size > UINT32_MAX)
            return false;
        m_data = m_holder->EnsureSize(static_cast<uint32_t>(m_size));
        return m_data != nullptr;
    }
    template <typename T> T* At(uint64_t offset) const { return reinterpret_cast<T*>(m_data + offset); }

private:
    CSharedBufferHolder m_own;
    CSharedBufferHolder* m_holder;
    uint8_t* m_data = nullptr;
    uint64_t m_size = 0;
};

bool ValidArguments(const ResampleSource& source, const ResampleTarget& target, Output* output)
{
    const CImage* image = source.image;
    if (image == nullptr || !image->IsValid() || target.bits == nullptr)
        return false;
    const int sourceBits = image->GetBitCount();
    if (sourceBits == 24 && target.bitCount == 24)
        *output = Output::Rgb24;
    else if (sourceBits == 32 && target.bitCount == 32)
        *output = Output::Rgba32;
    else if (sourceBits == 32 && target.bitCount == 24)
        *output = Output::Composite24;
    else
        return false;

    if (source.left < 0 || source.bottom < 0 || source.width < 1 || source.height < 1)
        return false;
    if (int64_t{source.left} + source.width > image->GetWidth() ||
        int64_t{source.bottom} + source.height > image->GetHeight()) {
        return false;
    }
    if (target.width < 1 || target.height < 1 || target.windowLeft < 0 || target.windowBottom < 0 ||
        target.windowWidth < 1 || target.windowHeight < 1) {
        return false;
    }
    if (int64_t{target.windowLeft} + target.windowWidth > target.width ||
        int64_t{target.windowBottom} + target.windowHeight > target.height) {
        return false;
    }
    const uint64_t rowBytes = static_cast<uint64_t>(target.windowWidth) * (target.bitCount / 8);
    const uint64_t stride =
        target.stride < 0 ? static_cast<uint64_t>(-target.stride) : static_cast<uint64_t>(target.stride);
    return stride >= rowBytes || target.windowHeight == 1;
}

inline bool Cancelled(const ResampleSource& source, bool checkCancel)
{
    return checkCancel && source.image->IsCancelled();
}

inline uint8_t* TargetRow(const ResampleTarget& target, int row)
{
    return target.bits + static_cast<ptrdiff_t>(row) * target.stride;
}

// ---- Bilinear --------------------------------------------------------------

struct BilinearStep
{
    uint32_t first;    // column: byte offset in a row; row: storage row
    uint32_t second;   // the right (upper) neighbour, or first at the edge
    uint32_t fraction; // 0..256
};

// Position of destination step i on a source span of sourceSize starting at
// origin, as the index, its neighbour and the 8-bit fraction between.
BilinearStep BilinearPosition(int64_t i, int origin, int sourceSize, int targetSize, uint32_t unit)
{
    // i * sourceSize is exact in 64 bits, so integer positions stay integers.
    const double position = static_cast<double>(i * sourceSize) / targetSize;
    const double whole = std::floor(position);
    int64_t index = static_cast<int64_t>(whole);
    uint32_t fraction = static_cast<uint32_t>((position - whole) * 256.0);
    if (index > sourceSize - 1) {
        index = sourceSize - 1;
        fraction = 0;
    }
    BilinearStep step;
    step.first = static_cast<uint32_t>((origin + index) * unit);
    if (index + 1 > sourceSize - 1) {
        // No neighbour inside the source: interpolate the other way only.
        step.second = step.first;
        step.fraction = 0;
    } else {
        step.second = step.first + unit;
        step.fraction = std::min<uint32_t>(fraction, 256);
    }
    return step;
}

template <Output kOutput>
bool Bilinear(const ResampleSource& source, const ResampleTarget& target, Scratch& scratch,
              uint64_t columnsAt, bool checkCancel)
{
    constexpr int kIn = SourceBytes(kOutput);
    constexpr int kOut = TargetBytes(kOutput);
    const CImage& image = *source.image;
    BilinearStep* columns = scratch.At<BilinearStep>(columnsAt);
    for (int k = 0; k < target.windowWidth; ++k) {
        columns[k] =
            BilinearPosition(int64_t{target.windowLeft} + k, source.left, source.width, target.width, kIn);
    }

    for (int r = 0; r < target.windowHeight; ++r) {
        if (Cancelled(source, checkCancel))
            return false;
        const BilinearStep row = BilinearPosition(int64_t{target.windowBottom} + r, source.bottom,
                                                  source.height, target.height, 1);
        const uint8_t* bottomLine = image.GetRow(static_cast<int>(row.first));
        const uint8_t* topLine = image.GetRow(static_cast<int>(row.second));
        const uint32_t fy = row.fraction;
        uint8_t* out = TargetRow(target, r);
        for (int k = 0; k < target.windowWidth; ++k, out += kOut) {
            const BilinearStep& column = columns[k];
            const uint32_t fx = column.fraction;
            const uint32_t w11 = (fx * fy) >> 8;
            const uint32_t w10 = fx - w11;
            const uint32_t w01 = fy - w11;
            const uint32_t w00 = 256 - fx - fy + w11;
            const uint8_t* p00 = bottomLine + column.first;
            const uint8_t* p10 = bottomLine + column.second;
            const uint8_t* p01 = topLine + column.first;
            const uint8_t* p11 = topLine + column.second;
            if constexpr (kIn == 3) {
                Store<kOutput>(out, (w00 * p00[0] + w10 * p10[0] + w01 * p01[0] + w11 * p11[0]) >> 8,
                               (w00 * p00[1] + w10 * p10[1] + w01 * p01[1] + w11 * p11[1]) >> 8,
                               (w00 * p00[2] + w10 * p10[2] + w01 * p01[2] + w11 * p11[2]) >> 8, 255);
            } else {
                if ((p00[3] & p10[3] & p01[3] & p11[3]) == 255) {
                    Store<kOutput>(out, (w00 * p00[0] + w10 * p10[0] + w01 * p01[0] + w11 * p11[0]) >> 8,
                                   (w00 * p00[1] + w10 * p10[1] + w01 * p01[1] + w11 * p11[1]) >> 8,
                                   (w00 * p00[2] + w10 * p10[2] + w01 * p01[2] + w11 * p11[2]) >> 8, 255);
                    continue;
                }
                // Weighting by alpha keeps the colour of transparent
                // neighbours out; dividing by the total weight (rather than
                // scaling by 255/256) keeps a flat colour exactly as it is.
                const uint32_t a00 = w00 * p00[3];
                const uint32_t a10 = w10 * p10[3];
                const uint32_t a01 = w01 * p01[3];
                const uint32_t a11 = w11 * p11[3];
                const uint32_t total = a00 + a10 + a01 + a11;
                if (total == 0) {
                    Store<kOutput>(out, 0, 0, 0, 0);
                    continue;
                }
                Store<kOutput>(out, (a00 * p00[0] + a10 * p10[0] + a01 * p01[0] + a11 * p11[0]) / total,
                               (a00 * p00[1] + a10 * p10[1] + a01 * p01[1] + a11 * p11[1]) / total,
                               (a00 * p00[2] + a10 * p10[2] + a01 * p01[2] + a11 * p11[2]) / total,
                               total >> 8);
            }
        }
    }
    return true;
}

// ---- Area averaging --------------------------------------------------------

struct AreaEntry
{
    uint32_t source; // column: byte offset in a row; row: storage row
    uint32_t target; // window-relative destination index
    uint32_t weight; // covered part of the source pixel, 1/1024 units
};

// Start of destination step c on the source span, in 1/1024 source pixels:
// floor(c * sourceSize * 1024 / targetSize), split so nothing overflows.
inline uint64_t AreaBoundary(int64_t c, int sourceSize, int targetSize)
{
    const uint64_t product = static_cast<uint64_t>(c) * static_cast<uint64_t>(sourceSize);
    const uint64_t whole = product / static_cast<uint64_t>(targetSize);
    const uint64_t rest = product % static_cast<uint64_t>(targetSize);
    return whole * 1024 + rest * 1024 / static_cast<uint64_t>(targetSize);
}

// Upper bound of the entries for a window of count steps from first.
inline uint64_t AreaEntryBound(int first, int count, int sourceSize, int targetSize)
{
    const uint64_t begin = AreaBoundary(first, sourceSize, targetSize) / 1024;
    const uint64_t end = (AreaBoundary(int64_t{first} + count, sourceSize, targetSize) + 1023) / 1024;
    return (end - begin) + static_cast<uint64_t>(count);
}

// Fills entries (ordered by destination, then source) and the per-step total
// weight; answers the number of entries.
uint64_t AreaTable(int first, int count, int origin, int sourceSize, int targetSize, uint32_t unit,
                   AreaEntry* entries, uint64_t* totals)
{
    uint64_t used = 0;
    for (int k = 0; k < count; ++k) {
        const int64_t c = int64_t{first} + k;
        const uint64_t start = AreaBoundary(c, sourceSize, targetSize);
        const uint64_t end = AreaBoundary(c + 1, sourceSize, targetSize);
        totals[k] = end - start;
        for (uint64_t index = start / 1024; index * 1024 < end; ++index) {
            const uint64_t from = std::max(start, index * 1024);
            const uint64_t to = std::min(end, index * 1024 + 1024);
            if (to <= from)
                continue;
            AreaEntry& entry = entries[used++];
            entry.source = static_cast<uint32_t>((origin + index) * unit);
            entry.target = static_cast<uint32_t>(k);
            entry.weight = static_cast<uint32_t>(to - from);
        }
    }
    return used;
}

// sum / divisor rounded down, through the reciprocal (a 64-bit division per
// channel would cost more than the summing). Exact: the estimate is off by
// at most one either way and corrected. Sums stay below 2^60 and divisors
// below 2^53 for any image Create accepts.
inline uint64_t Divide(uint64_t sum, uint64_t divisor, double reciprocal)
{
    uint64_t quotient = static_cast<uint64_t>(static_cast<double>(sum) * reciprocal);
    if (quotient * divisor > sum)
        --quotient;
    else if ((quotient + 1) * divisor <= sum)
        ++quotient;
    return quotient;
}

struct AreaLayout
{
    uint64_t columns, columnRuns, columnTotals, rows, rowTotals, sums, lineSums;
    uint64_t columnCount, rowCount;
};

// A destination column's source pixels as one run: every pixel between the
// first and the last is covered whole (weight 1024), so the run's inner
// pixels are summed plainly and weighted once.
struct AreaRun
{
    uint32_t source; // byte offset of the first pixel in a row
    uint32_t count;
    uint32_t firstWeight;
    uint32_t lastWeight;
};

// Turns the column entries, ordered by destination column and source pixel,
// into one run per column.
void AreaRuns(const AreaEntry* entries, uint64_t entryCount, int width, AreaRun* runs)
{
    uint64_t e = 0;
    for (int k = 0; k < width; ++k) {
        AreaRun& run = runs[k];
        run = AreaRun{0, 0, 0, 0};
        for (; e < entryCount && entries[e].target == static_cast<uint32_t>(k); ++e) {
            if (run.count == 0) {
                run.source = entries[e].source;
                run.firstWeight = entries[e].weight;
            }
            run.lastWeight = entries[e].weight;
            ++run.count;
        }
    }
}

// The weighted sums of one destination column's run over a row of column
// sums (already weighted by the rows), whose first value is the span's first
// byte.
template <int kIn, typename Sum>
inline void SumRun(const Sum* line, uint32_t spanBegin, const AreaRun& run, uint64_t* out)
{
    if (run.count == 0) {
        for (int channel = 0; channel < kIn; ++channel)
            out[channel] = 0;
        return;
    }
    const Sum* pixel = line + (run.source - spanBegin);
    if (run.count == 1) {
        for (int channel = 0; channel < kIn; ++channel)
            out[channel] = uint64_t{pixel[channel]} * run.firstWeight;
        return;
    }
    uint64_t inner[kIn] = {};
    const Sum* next = pixel + kIn;
    for (uint32_t i = 2; i < run.count; ++i, next += kIn) {
        for (int channel = 0; channel < kIn; ++channel)
            inner[channel] += next[channel];
    }
    for (int channel = 0; channel < kIn; ++channel) {
        out[channel] = uint64_t{pixel[channel]} * run.firstWeight + inner[channel] * 1024 +
                       uint64_t{next[channel]} * run.lastWeight;
    }
}

// Rows first: the source rows of a destination row are summed, weighted,
// into one row of column sums (a plain pass over the bytes that the compiler
// vectorises), and the columns' runs are then summed across that row once.
// The order of the sums does not change them, so the result is the exact
// area average either way. Sum is 32-bit when the rows' weights cannot
// overflow it, as in any reduction short of 1:16,000.
template <Output kOutput, typename Sum>
bool AreaAverageRows(const ResampleSource& source, const ResampleTarget& target, const AreaRun* columnRuns,
                     const uint64_t* columnTotals, const AreaEntry* rows, uint64_t rowEntries,
                     const uint64_t* rowTotals, Sum* columnSums, uint64_t* sums, bool checkCancel)
{
    constexpr int kIn = SourceBytes(kOutput);
    constexpr int kOut = TargetBytes(kOutput);
    const CImage& image = *source.image;
    const int width = target.windowWidth;
    uint32_t spanBegin = UINT32_MAX;
    uint32_t spanEnd = 0;
    for (int k = 0; k < width; ++k) {
        if (columnRuns[k].count == 0)
            continue;
        spanBegin = std::min(spanBegin, columnRuns[k].source);
        spanEnd = std::max(spanEnd, columnRuns[k].source + columnRuns[k].count * kIn);
    }
    if (spanBegin >= spanEnd)
        return false;
    const size_t spanBytes = spanEnd - spanBegin;

    uint64_t next = 0;
    for (int r = 0; r < target.windowHeight; ++r) {
        if (Cancelled(source, checkCancel))
            return false;
        std::memset(columnSums, 0, sizeof(Sum) * spanBytes);
        for (; next < rowEntries && rows[next].target == static_cast<uint32_t>(r); ++next) {
            const uint8_t* line = image.GetRow(static_cast<int>(rows[next].source)) + spanBegin;
            const Sum weight = rows[next].weight;
            for (size_t i = 0; i < spanBytes; ++i)
                columnSums[i] += static_cast<Sum>(line[i]) * weight;
        }
        for (int k = 0; k < width; ++k)
            SumRun<kIn>(columnSums, spanBegin, columnRuns[k], sums + static_cast<size_t>(k) * kIn);

        // The exact covered area of each destination pixel is the divisor,
        // so a flat colour comes out unchanged whatever the scale.
        uint8_t* out = TargetRow(target, r);
        for (int k = 0; k < width; ++k, out += kOut) {
            const uint64_t divisor = columnTotals[k] * rowTotals[r];
            const double reciprocal = 1.0 / static_cast<double>(divisor);
            const uint64_t* sum = sums + static_cast<size_t>(k) * kIn;
            uint32_t value[4] = {0, 0, 0, 255};
            for (int channel = 0; channel < kIn; ++channel)
                value[channel] =
                    static_cast<uint32_t>(std::min<uint64_t>(Divide(sum[channel], divisor, reciprocal), 255));
            Store<kOutput>(out, value[0], value[1], value[2], value[3]);
        }
    }
    return true;
}

template <Output kOutput>
bool AreaAverage(const ResampleSource& source, const ResampleTarget& target, Scratch& scratch,
                 const AreaLayout& layout, bool checkCancel)
{
    constexpr int kIn = SourceBytes(kOutput);
    const int width = target.windowWidth;

    AreaEntry* columns = scratch.At<AreaEntry>(layout.columns);
    uint64_t* columnTotals = scratch.At<uint64_t>(layout.columnTotals);
    AreaEntry* rows = scratch.At<AreaEntry>(layout.rows);
    uint64_t* rowTotals = scratch.At<uint64_t>(layout.rowTotals);
    uint64_t* sums = scratch.At<uint64_t>(layout.sums);

    const uint64_t columnEntries = AreaTable(target.windowLeft, width, source.left, source.width,
                                             target.width, kIn, columns, columnTotals);
    AreaRun* columnRuns = scratch.At<AreaRun>(layout.columnRuns);
    AreaRuns(columns, columnEntries, width, columnRuns);
    const uint64_t rowEntries = AreaTable(target.windowBottom, target.windowHeight, source.bottom,
                                          source.height, target.height, 1, rows, rowTotals);
    uint64_t heaviestRow = 0;
    for (int r = 0; r < target.windowHeight; ++r)
        heaviestRow = std::max(heaviestRow, rowTotals[r]);
    if (heaviestRow * 255 <= UINT32_MAX) {
        return AreaAverageRows<kOutput>(source, target, columnRuns, columnTotals, rows, rowEntries, rowTotals,
                                        scratch.At<uint32_t>(layout.lineSums), sums, checkCancel);
    }
    return AreaAverageRows<kOutput>(source, target, columnRuns, columnTotals, rows, rowEntries, rowTotals,
                                    scratch.At<uint64_t>(layout.lineSums), sums, checkCancel);
}

// ---- Box averaging ---------------------------------------------------------

// First source step of destination step c: ceil(c * sourceSize / targetSize),
// which is where the integer accumulator (targetSize added per source step,
// a destination step ending whenever it reaches sourceSize) moves on.
inline uint32_t BoxStart(int64_t c, int sourceSize, int targetSize)
{
    const uint64_t product = static_cast<uint64_t>(c) * static_cast<uint64_t>(sourceSize);
    return static_cast<uint32_t>((product + static_cast<uint64_t>(targetSize) - 1) /
                                 static_cast<uint64_t>(targetSize));
}

// Sum is 32-bit when a whole block cannot overflow it, which halves the
// memory the row sums take and makes the divisions cheap.
template <Output kOutput, typename Sum>
bool BoxAverage(const ResampleSource& source, const ResampleTarget& target, Scratch& scratch,
                uint64_t startsAt, uint64_t sumsAt, bool checkCancel)
{
    constexpr int kIn = SourceBytes(kOutput);
    constexpr int kOut = TargetBytes(kOutput);
    const CImage& image = *source.image;
    const int width = target.windowWidth;
    uint32_t* starts = scratch.At<uint32_t>(startsAt); // width + 1 source columns
    Sum* sums = scratch.At<Sum>(sumsAt);
    for (int k = 0; k <= width; ++k)
        starts[k] = BoxStart(int64_t{target.windowLeft} + k, source.width, target.width);

    for (int r = 0; r < target.windowHeight; ++r) {
        if (Cancelled(source, checkCancel))
            return false;
        const int64_t c = int64_t{target.windowBottom} + r;
        const uint32_t firstRow = BoxStart(c, source.height, target.height);
        const uint32_t endRow = BoxStart(c + 1, source.height, target.height);
        std::memset(sums, 0, sizeof(Sum) * kIn * width);
        for (uint32_t y = firstRow; y < endRow; ++y) {
            const uint8_t* pixel = image.GetRow(static_cast<int>(source.bottom + y)) +
                                   static_cast<size_t>(source.left + starts[0]) * kIn;
            Sum* sum = sums;
            for (int k = 0; k < width; ++k, sum += kIn) {
                Sum blue = 0, green = 0, red = 0, alpha = 0;
                const uint32_t count = starts[k + 1] - starts[k];
                for (uint32_t x = 0; x < count; ++x, pixel += kIn) {
                    blue += pixel[0];
                    green += pixel[1];
                    red += pixel[2];
                    if constexpr (kIn == 4)
                        alpha += pixel[3];
                }
                sum[0] += blue;
                sum[1] += green;
                sum[2] += red;
                if constexpr (kIn == 4)
                    sum[3] += alpha;
            }
        }
        const Sum rows = endRow - firstRow;
        uint8_t* out = TargetRow(target, r);
        const Sum* sum = sums;
        for (int k = 0; k < width; ++k, sum += kIn, out += kOut) {
            const Sum count = static_cast<Sum>(starts[k + 1] - starts[k]) * rows;
            uint32_t value[4] = {0, 0, 0, 255};
            for (int channel = 0; channel < kIn; ++channel)
                value[channel] = static_cast<uint32_t>(sum[channel] / count);
            Store<kOutput>(out, value[0], value[1], value[2], value[3]);
        }
    }
    return true;
}

// The largest block: ceil(sourceSize / targetSize) steps.
inline uint64_t LargestBlock(int sourceSize, int targetSize)
{
    return (static_cast<uint64_t>(sourceSize) + static_cast<uint64_t>(targetSize) - 1) /
           static_cast<uint64_t>(targetSize);
}

template <Output kOutput>
bool BoxAverageSized(const ResampleSource& source, const ResampleTarget& target, Scratch& scratch,
                     uint64_t startsAt, uint64_t sumsAt, bool checkCancel)
{
    const uint64_t largest =
        LargestBlock(source.width, target.width) * LargestBlock(source.height, target.height);
    if (largest <= UINT32_MAX / 255)
        return BoxAverage<kOutput, uint32_t>(source, target, scratch, startsAt, sumsAt, checkCancel);
    return BoxAverage<kOutput, uint64_t>(source, target, scratch, startsAt, sumsAt, checkCancel);
}

} // namespace

bool ScaleBilinear(const ResampleSource& source, const ResampleTarget& target,
                   CSharedBufferHolder* scratchHolder, bool checkCancel)
{
    Output output;
    if (!ValidArguments(source, target, &output))
        return false;
    Scratch scratch(scratchHolder);
    const uint64_t columns =
        scratch.Reserve(sizeof(BilinearStep) * static_cast<uint64_t>(target.windowWidth));
    if (!scratch.Allocate())
        return false;
    switch (output) {
    case Output::Rgb24:
        return Bilinear<Output::Rgb24>(source, target, scratch, columns, checkCancel);
    case Output::Rgba32:
        return Bilinear<Output::Rgba32>(source, target, scratch, columns, checkCancel);
    case Output::Composite24:
        return Bilinear<Output::Composite24>(source, target, scratch, columns, checkCancel);
    }
    return false;
}

bool ScaleAreaAverage(const ResampleSource& source, const ResampleTarget& target,
                      CSharedBufferHolder* scratchHolder, bool checkCancel)
{
    Output output;
    if (!ValidArguments(source, target, &output))
        return false;
    if (target.width > source.width || target.height > source.height)
        return false;
    // At whole-number scales no source pixel straddles two destination
    // pixels and the area average is exactly the box average, which is
    // cheaper.
    if (source.width % target.width == 0 && source.height % target.height == 0)
        return ScaleBoxAverage(source, target, scratchHolder, checkCancel);
    const uint64_t channels = SourceBytes(output);
    Scratch scratch(scratchHolder);
    AreaLayout layout;
    layout.columnCount = AreaEntryBound(target.windowLeft, target.windowWidth, source.width, target.width);
    layout.rowCount = AreaEntryBound(target.windowBottom, target.windowHeight, source.height, target.height);
    layout.columns = scratch.Reserve(sizeof(AreaEntry) * layout.columnCount);
    layout.columnRuns = scratch.Reserve(sizeof(AreaRun) * static_cast<uint64_t>(target.windowWidth));
    layout.columnTotals = scratch.Reserve(sizeof(uint64_t) * static_cast<uint64_t>(target.windowWidth));
    layout.rows = scratch.Reserve(sizeof(AreaEntry) * layout.rowCount);
    layout.rowTotals = scratch.Reserve(sizeof(uint64_t) * static_cast<uint64_t>(target.windowHeight));
    layout.sums = scratch.Reserve(sizeof(uint64_t) * channels * static_cast<uint64_t>(target.windowWidth));
    // The column sums cover the source pixels the window's columns take,
    // each of which has at least one column entry.
    layout.lineSums = scratch.Reserve(sizeof(uint64_t) * channels * layout.columnCount);
    if (!scratch.Allocate())
        return false;
    switch (output) {
    case Output::Rgb24:
        return AreaAverage<Output::Rgb24>(source, target, scratch, layout, checkCancel);
    case Output::Rgba32:
        return AreaAverage<Output::Rgba32>(source, target, scratch, layout, checkCancel);
    case Output::Composite24:
        return AreaAverage<Output::Composite24>(source, target, scratch, layout, checkCancel);
    }
    return false;
}

bool ScaleBoxAverage(const ResampleSource& source, const ResampleTarget& target,
                     CSharedBufferHolder* scratchHolder, bool checkCancel)
{
    Output output;
    if (!ValidArguments(source, target, &output))
        return false;
    if (target.width > source.width || target.height > source.height)
        return false;
    const uint64_t channels = SourceBytes(output);
    Scratch scratch(scratchHolder);
    const uint64_t starts =
        scratch.Reserve(sizeof(uint32_t) * (static_cast<uint64_t>(target.windowWidth) + 1));
    const uint64_t sums =
        scratch.Reserve(sizeof(uint64_t) * channels * static_cast<uint64_t>(target.windowWidth));
    if (!scratch.Allocate())
        return false;
    switch (output) {
    case Output::Rgb24:
        return BoxAverageSized<Output::Rgb24>(source, target, scratch, starts, sums, checkCancel);
    case Output::Rgba32:
        return BoxAverageSized<Output::Rgba32>(source, target, scratch, starts, sums, checkCancel);
    case Output::Composite24:
        return BoxAverageSized<Output::Composite24>(source, target, scratch, starts, sums, checkCancel);
    }
    return false;
}

namespace {

// Below this many source pixels a draw takes a few milliseconds at most,
// which the threads' start would eat up.
constexpr uint64_t kBandedFromPixels = 4000000;
constexpr int kMinBandRows = 32;
constexpr int kMaxBands = 8;

} // namespace

int ResampleBandCount(const ResampleSource& source, const ResampleTarget& target)
{
    if (source.width <= 0 || source.height <= 0 || target.windowHeight < 2 * kMinBandRows)
        return 1;
    if (static_cast<uint64_t>(source.width) * static_cast<uint64_t>(source.height) < kBandedFromPixels)
        return 1;
    const int cores = static_cast<int>(std::min<unsigned>(std::thread::hardware_concurrency(), kMaxBands));
    return std::max(1, std::min(cores, target.windowHeight / kMinBandRows));
}

namespace {

// One banded scale: the caller and the pool's callbacks take bands in turn
// until none is left. The callbacks never outlive the call: each releases
// the semaphore only once it has returned (the pool does it for it), and the
// call waits for every release, so none runs this module's code after the
// caller returns (a plug-in that draws may be unloaded at any time after
// that).
struct BandedScale
{
    ResampleKernel kernel;
    const ResampleSource* source;
    const ResampleTarget* target;
    bool checkCancel;
    int bands;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    CKernelHandle ended;

    void RunBands(CSharedBufferHolder* scratch)
    {
        for (int band = next++; band < bands; band = next++) {
            const int height = target->windowHeight;
            const int first = static_cast<int>(static_cast<int64_t>(height) * band / bands);
            const int after = static_cast<int>(static_cast<int64_t>(height) * (band + 1) / bands);
            ResampleTarget part = *target;
            part.windowBottom = target->windowBottom + first;
            part.windowHeight = after - first;
            part.bits = target->bits + target->stride * first;
            if (!kernel(*source, part, scratch, checkCancel))
                failed = true;
        }
    }
};

void CALLBACK RunBandsOnPool(PTP_CALLBACK_INSTANCE instance, void* context)
{
    auto* scale = static_cast<BandedScale*>(context);
    {
        CSharedBufferHolder scratch;
        scale->RunBands(&scratch);
    }
    ReleaseSemaphoreWhenCallbackReturns(instance, scale->ended.Get(), 1);
}

} // namespace

bool ScaleInBands(ResampleKernel kernel, const ResampleSource& source, const ResampleTarget& target,
                  CSharedBufferHolder* scratch, bool checkCancel)
{
    const int bands = ResampleBandCount(source, target);
    if (bands > 1) {
        BandedScale scale;
        scale.ended.Attach(CreateSemaphoreW(nullptr, 0, bands, nullptr));
        if (scale.ended) {
            scale.kernel = kernel;
            scale.source = &source;
            scale.target = &target;
            scale.checkCancel = checkCancel;
            scale.bands = bands;
            // A callback the pool refuses leaves its bands to the others.
            int submitted = 0;
            for (int helper = 1; helper < bands; ++helper)
                submitted += TrySubmitThreadpoolCallback(&RunBandsOnPool, &scale, nullptr) ? 1 : 0;
            scale.RunBands(scratch);
            for (int i = 0; i < submitted; ++i)
                WaitForSingleObject(scale.ended, INFINITE);
            return !scale.failed;
        }
    }
    return kernel(source, target, scratch, checkCancel);
}
