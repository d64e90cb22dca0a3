#!/bin/bash
# Makes the icon and cursor fixtures of the icon codec tests with Debian's
# ImageMagick (package imagemagick, /usr/bin/convert). Every entry's picture
# is also saved as <file>-<entry>.png (RGBA, 8 bits per channel): what went
# into the entry, for comparing decoded pixels with.
#
#   bits1.ico   16 (2 colours, no transparency), 32 and 48 (one colour and
#               transparency) at 1 bit
#   bits4.ico   16, 32, 48 at 4 bits with AND masks
#   bits8.ico   16, 32, 48 at 8 bits with AND masks
#   bits24.ico  16, 32, 48 at 24 bits with AND masks (ImageMagick writes no
#               24-bit entries, so this file is put together here from its
#               raw BGR rows and a 1-bit mask)
#   bits32.ico  16, 32, 48 at 32 bits with graded alpha
#   png256.ico  32 at 32 bits, then 256 stored as PNG
#   bmp256.ico  256 at 8 bits stored as a bitmap with its mask
#   cursor.cur  16 at 8 bits, 32 at 4 bits with all 16 indices in use; type 2,
#               hot spots (2, 14) and (5, 9)
#
# Run from anywhere; the files land beside this script.
set -euo pipefail

IM=/usr/bin/convert
if ! "$IM" -version 2>/dev/null | grep -q ImageMagick; then
    echo "make-fixtures.sh: needs Debian's ImageMagick at $IM (apt-get install imagemagick)" >&2
    exit 1
fi
# No time stamps in PNG data, so that a run repeats the files byte for byte.
stamp=(-define png:exclude-chunks=date,time)
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A radial gradient with a red bar along the bottom, a round hole and a notch
# at the top right. With SOFT=1 the alpha also falls off outward. Options
# after the size and output name finish the picture (quantising, alpha).
picture() {
    local s=$1 out=$2
    shift 2
    local falloff=()
    if [ "${SOFT:-0}" = 1 ]; then
        falloff=(-size "${s}x${s}" radial-gradient:white-'#404040' -compose Multiply -composite)
    fi
    "$IM" -size "${s}x${s}" radial-gradient:'#ffd040-#203080' \
        -fill '#e02020' -draw "rectangle 0,$((s * 3 / 4)) $((s - 1)),$((s - 1))" \
        \( -size "${s}x${s}" xc:white -fill black \
        -draw "circle $((s / 3)),$((s / 3)) $((s / 3)),$((s / 8))" \
        -draw "rectangle $((s * 3 / 4)),0 $((s - 1)),$((s / 6))" "${falloff[@]}" \) \
        -alpha off -compose CopyOpacity -composite "$@" -depth 8 "$out"
}

# One blue disc on transparency: two palette entries at most.
disc() {
    local s=$1 out=$2
    "$IM" -size "${s}x${s}" xc:none -fill '#2040c0' -draw "circle $((s / 2)),$((s / 2)) $((s / 2)),$((s / 8))" \
        -channel A -threshold 50% +channel -type PaletteAlpha "$out"
}

# The pictures as MIFF (which keeps the palette class that makes ImageMagick
# write palette entries), then the icon, then one reference PNG per entry.
assemble() {
    local name=$1
    shift
    "$IM" "$@" "${stamp[@]}" -depth 8 ${COMPRESS:+-compress "$COMPRESS"} "$name"
    local i=0
    for part in "$@"; do
        "$IM" "$part" "${stamp[@]}" -depth 8 "PNG32:${name%.*}-$i.png"
        i=$((i + 1))
    done
}

binary_alpha=(-channel A -threshold 50% +channel)

# 1 bit.
"$IM" -size 16x16 xc:'#f0e8d0' +antialias -fill '#102060' -draw "rectangle 3,3 9,12" -draw "line 0,15 15,0" -type Palette \
    "$work/b1-16.miff"
disc 32 "$work/b1-32.miff"
disc 48 "$work/b1-48.miff"
assemble bits1.ico "$work/b1-16.miff" "$work/b1-32.miff" "$work/b1-48.miff"

# 4 and 8 bits.
for s in 16 32 48; do
    picture "$s" "$work/b4-$s.miff" "${binary_alpha[@]}" -colors 12 -type PaletteAlpha
    picture "$s" "$work/b8-$s.miff" "${binary_alpha[@]}" -colors 200 -type PaletteAlpha
done
assemble bits4.ico "$work/b4-16.miff" "$work/b4-32.miff" "$work/b4-48.miff"
assemble bits8.ico "$work/b8-16.miff" "$work/b8-32.miff" "$work/b8-48.miff"

# 32 bits: the hole and notch cut out of an alpha that falls off outward.
for s in 16 32 48; do
    SOFT=1 picture "$s" "$work/b32-$s.miff" -type TrueColorAlpha
done
assemble bits32.ico "$work/b32-16.miff" "$work/b32-32.miff" "$work/b32-48.miff"

# 24 bits, put together byte by byte: ImageMagick only writes 32.
le16() { printf "$(printf '\\%03o\\%03o' $(($1 & 255)) $((($1 >> 8) & 255)))"; }
le32() {
    le16 $(($1 & 65535))
    le16 $((($1 >> 16) & 65535))
}
sizes=(16 32 48)
offset=$((6 + 16 * ${#sizes[@]}))
{
    le16 0
    le16 1
    le16 ${#sizes[@]}
    for s in "${sizes[@]}"; do
        bytes=$((40 + s * s * 3 + (s + 31) / 32 * 4 * s))
        printf "$(printf '\\%03o\\%03o' "$s" "$s")\\000\\000"
        le16 1
        le16 24
        le32 $bytes
        le32 $offset
        offset=$((offset + bytes))
    done
    for s in "${sizes[@]}"; do
        picture "$s" "$work/b24-$s.png" "${binary_alpha[@]}"
        le32 40
        le32 "$s"
        le32 $((2 * s))
        le16 1
        le16 24
        le32 0
        le32 $((s * s * 3))
        le32 0
        le32 0
        le32 0
        le32 0
        # Rows bottom-up; 3 × a multiple of 4 needs no padding.
        "$IM" "$work/b24-$s.png" -flip -alpha off -depth 8 BGR:-
        # The mask: set (white, 1) where transparent, rows padded to 32 bits.
        "$IM" "$work/b24-$s.png" -alpha extract -threshold 50% -negate -flip \
            -background black -extent "$(((s + 31) / 32 * 32))x$s" -depth 1 GRAY:-
    done
} >bits24.ico
i=0
for s in "${sizes[@]}"; do
    "$IM" "$work/b24-$s.png" "${stamp[@]}" -depth 8 "PNG32:bits24-$i.png"
    i=$((i + 1))
done

# 256: a PNG entry after a small one, and a bitmap entry.
picture 32 "$work/p32.miff" -type TrueColorAlpha
picture 256 "$work/p256.miff" -type TrueColorAlpha
COMPRESS=Zip assemble png256.ico "$work/p32.miff" "$work/p256.miff"
picture 256 "$work/m256.miff" "${binary_alpha[@]}" -colors 200 -type PaletteAlpha
"$IM" "$work/m256.miff" -compress None bmp256.ico
"$IM" "$work/m256.miff" "${stamp[@]}" -depth 8 PNG32:bmp256-0.png

# Cursor: an icon whose type and planes/bit-count fields are rewritten.
picture 16 "$work/c16.miff" "${binary_alpha[@]}" -colors 40 -type PaletteAlpha
picture 32 "$work/c32.miff" "${binary_alpha[@]}" -colors 40 -type PaletteAlpha
assemble cursor.ico "$work/c16.miff" "$work/c32.miff"
mv cursor.ico cursor.cur
patch() { printf "$2" | dd of=cursor.cur bs=1 seek="$1" conv=notrunc status=none; }
patch 2 '\002\000'
patch 10 '\002\000\016\000'
patch 26 '\005\000\011\000'
