#!/bin/bash
# Makes the GIF fixtures of tests/image/codecs/ImageGIFTests.cpp.
#
# Needs Debian's ImageMagick 6 (/usr/bin/convert; not the stand-in that may
# sit in /usr/local/bin) and giflib-tools (gifbuild). Run from anywhere; the
# files are written next to this script. The frame pictures are made here from
# arithmetic, so every run writes the same files.
#
# For each animation NAME.gif, NAME.rgba holds what ImageMagick shows for it:
# every frame composed onto the screen ("-coalesce"), one after another, as
# top-down rows of 8-bit red, green, blue, alpha. The tests decode NAME.gif and
# compare each delivered frame with its picture there.
set -euo pipefail

CONVERT=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# ppm WIDTH HEIGHT SEED KIND: a plain PPM of a few colours. Magenta
# (255 0 255) marks pixels that become transparent.
#   hole:  colour steps with a magenta rectangle in the middle
#   dots:  stripes with every fourth pixel magenta
#   bands: up to 128 colours, no magenta
#   steps: SEED * 7 + a few colours, none shared between seeds
ppm() {
    awk -v w="$1" -v h="$2" -v s="$3" -v k="$4" 'BEGIN {
        printf "P3\n%d %d\n255\n", w, h
        for (y = 0; y < h; y++) for (x = 0; x < w; x++) {
            if (k == "hole") {
                if (x >= w / 4 && x < w * 3 / 4 && y >= h / 4 && y < h * 3 / 4) { r = 255; g = 0; b = 255 }
                else { r = int(((x * 16 + s * 40) % 256) / 64) * 64; g = int(((y * 32) % 256) / 64) * 64; b = (s * 60) % 256 }
            } else if (k == "dots") {
                if ((x + y * 3 + s) % 4 == 0) { r = 255; g = 0; b = 255 }
                else { r = (s * 70) % 256; g = 255 - (s * 30) % 256; b = int(((x * 20) % 256) / 64) * 64 }
            } else if (k == "bands") {
                r = int(((x * 37 + s * 50) % 256) / 32) * 32
                g = int(((y * 53 + s * 20) % 256) / 64) * 64
                b = int((((x + y) * 11 + s * 90) % 256) / 64) * 64
            } else {
                # 15 x 15 x 15 distinct colours; the seed picks a slice.
                i = ((x + y * w) % 150) + s * 150
                r = 1 + (i % 15) * 17; g = 2 + int(i / 15) % 15 * 17; b = 3 + int(i / 225) * 17
            }
            printf "%d %d %d\n", r, g, b
        }
    }'
}

# coalesce NAME: the reference pictures of NAME.gif.
coalesce() {
    "$CONVERT" "$1.gif" -coalesce -depth 8 "rgba:$here/$1.rgba"
}

# ---- Animations written by ImageMagick ----

# Every disposal method, on frames with transparent pixels: 1 (none) under
# frame 0, 2 (background) under frame 1, 3 (previous) under frame 2, 0 under
# frame 3. The first frame is transparent in its middle, so the screen's
# fill is the transparent colour, which is also what ImageMagick clears to.
ppm 40 30 1 hole >f0.ppm
ppm 16 12 2 dots >f1.ppm
ppm 12 10 3 dots >f2.ppm
ppm 10 8 4 dots >f3.ppm
ppm 14 6 5 dots >f4.ppm
"$CONVERT" -loop 0 -delay 10 -dispose None f0.ppm \
    -delay 20 -dispose Background -page +3+2 f1.ppm \
    -dispose Previous -page +20+10 f2.ppm \
    -dispose Undefined -page +8+15 f3.ppm \
    -dispose None -page +25+20 f4.ppm \
    -transparent magenta -page 40x30 "$here/disposal.gif"
cp "$here/disposal.gif" disposal.gif
coalesce disposal

# Interlaced frames of heights 9, 5, 3, 2, 1 and 4, each with its own table.
ppm 13 9 1 bands >i0.ppm
ppm 7 5 2 bands >i1.ppm
ppm 5 3 3 bands >i2.ppm
ppm 6 2 4 bands >i3.ppm
ppm 9 1 5 bands >i4.ppm
ppm 4 4 6 bands >i5.ppm
"$CONVERT" -loop 0 -interlace Line -dispose None i0.ppm -page +3+2 i1.ppm -page +1+5 i2.ppm \
    -page +6+7 i3.ppm -page +2+8 i4.ppm -page +8+0 i5.ppm -page 13x9 "$here/interlaced.gif"
cp "$here/interlaced.gif" interlaced.gif
coalesce interlaced

# Local tables: frame 1 adds 150 colours to the 150 of frame 0, more than one
# palette can hold, so the canvas becomes true colour; frame 2 then adds
# transparency to a true-colour canvas.
ppm 30 20 0 steps >p0.ppm
ppm 20 10 1 steps >p1.ppm
ppm 12 8 4 dots >p2.ppm
"$CONVERT" -loop 0 -dispose None p0.ppm -page +5+5 p1.ppm -page +10+2 p2.ppm -transparent magenta \
    -page 30x20 "$here/truecolour-canvas.gif"
cp "$here/truecolour-canvas.gif" truecolour-canvas.gif
coalesce truecolour-canvas

# Metadata: a comment, a loop count and the delays 10, 10, 20.
"$CONVERT" -loop 5 -comment "Pixavon comment" -delay 10 -dispose None i0.ppm -page +3+2 i1.ppm -delay 20 \
    -page +1+5 i2.ppm -page 13x9 "$here/metadata.gif"

# ---- Files written by gifbuild, for layouts ImageMagick does not write ----

# One frame at an offset on a larger screen with background index 2 (blue).
cat >single.txt <<'EOF'
screen width 6
screen height 5
screen colors 4
screen background 2
screen map
    rgb 255 0 0 is R
    rgb 0 255 0 is G
    rgb 0 0 255 is B
    rgb 255 255 255 is W
end

image
image left 2
image top 1
image bits 3 by 2
RGW
WGR
EOF
gifbuild single.txt >"$here/single.gif"
cp "$here/single.gif" single.gif
coalesce single

# Two-colour frames with different tables: the canvas becomes a 4-bit image
# holding both tables. The second frame's graphic control extension follows
# the first frame (gifbuild writes an image's extensions after it).
cat >twocolour.txt <<'EOF'
screen width 4
screen height 3
screen colors 2
screen background 0
screen map
    rgb 0 0 0 is K
    rgb 255 255 255 is W
end

graphics control
    disposal mode 1
    delay 5
end

image
image bits 4 by 3
KWKW
WKWK
KKWW
graphics control
    disposal mode 1
    delay 5
end

image
image left 1
image top 1
image map
    rgb 255 0 0 is R
    rgb 0 0 255 is B
end
image bits 2 by 2
RB
BR
EOF
gifbuild twocolour.txt >"$here/twocolour.gif"
cp "$here/twocolour.gif" twocolour.gif
coalesce twocolour

# A frame that paints the first frame's transparent index 0 as an opaque
# colour: it has no transparency of its own.
cat >opaque-index.txt <<'EOF'
screen width 4
screen height 2
screen colors 4
screen background 0
screen map
    rgb 255 255 0 is Y
    rgb 0 128 0 is G
    rgb 0 0 128 is N
    rgb 128 0 0 is M
end

graphics control
    disposal mode 1
    delay 5
    transparent index 0
end

image
image bits 4 by 2
YGYG
NYNY
graphics control
    disposal mode 1
    delay 5
end

image
image left 1
image bits 2 by 2
YM
MY
EOF
gifbuild opaque-index.txt >"$here/opaque-index.gif"
cp "$here/opaque-index.gif" opaque-index.gif
coalesce opaque-index

# True-colour tiles: no global table, every tile with a table of its own, the
# first smaller than the screen both ways. The last tile overlaps the first
# with transparent pixels (index 0), which keep the first tile's colours.
# gifbuild cannot leave out the global table (it announces one and writes
# none), so the file is written with a two-entry table that is then cut out
# and unannounced.
{
    echo "screen width 8"
    echo "screen height 6"
    echo "screen colors 2"
    echo "screen background 0"
    echo "screen map"
    echo "    rgb 0 0 0 is 0"
    echo "    rgb 0 0 0 is 1"
    echo "end"
    echo
    tile=0
    for pos in "0 0" "4 0" "0 3" "4 3" "2 1"; do
        set -- $pos
        echo "image"
        echo "image left $1"
        echo "image top $2"
        echo "image map"
        for c in 0 1 2 3; do
            echo "    rgb $(((tile * 50 + c * 13) % 256)) $(((tile * 90 + c * 60) % 256)) $(((c * 80 + tile * 7) % 256)) is $c"
        done
        echo "end"
        echo "image bits 4 by 3"
        if [ "$tile" = 4 ]; then
            printf '0120\n3003\n0210\n'
        else
            printf '0123\n1230\n2301\n'
        fi
        if [ "$tile" = 3 ]; then
            printf 'graphics control\n    disposal mode 1\n    transparent index 0\nend\n'
        fi
        echo
        tile=$((tile + 1))
    done
} >tiles.txt
gifbuild tiles.txt >with-table.gif
{
    head -c 10 with-table.gif
    printf '\x00'
    tail -c +12 with-table.gif | head -c 2
    tail -c +20 with-table.gif
} >"$here/tiles.gif"
cp "$here/tiles.gif" tiles.gif
coalesce tiles

# ---- Hostile files: each must fail cleanly with -25 ----
mkdir -p "$here/hostile"
hostile() { printf "$2" >"$here/hostile/$1.gif"; }

# Pieces (tiny.gif is them put together, the valid file the others break):
# a 2 x 2 screen with a two-entry table, a frame of the whole screen,
# its LZW data (code size 2: clear 0 1 clear 1 0 end, 3-bit codes), the trailer.
screen='GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff'
frame='\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00'
data='\x02\x03\x44\x18\x14\x00'
printf "$screen$frame$data;" >"$here/tiny.gif"

hostile zero-screen 'GIF89a\x00\x00\x00\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff'"$frame$data;"
hostile zero-width-screen 'GIF89a\x00\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff'"$frame$data;"
hostile frame-outside-screen "$screen"'\x2c\x01\x00\x00\x00\x02\x00\x02\x00\x00'"$data;"
hostile frame-wraps-16-bits "$screen"'\x2c\xff\xff\x00\x00\xff\xff\x02\x00\x00'"$data;"
hostile empty-frame "$screen"'\x2c\x00\x00\x00\x00\x00\x00\x02\x00\x00'"$data;"
hostile code-size-13 "$screen$frame"'\x0d\x03\x44\x18\x14\x00;'
hostile code-size-10 "$screen$frame"'\x0a\x03\x44\x18\x14\x00;'
hostile code-size-1 "$screen$frame"'\x01\x03\x44\x18\x14\x00;'
# clear, 0, then 7 where the table ends at 5 and only 6 may be named next.
hostile code-past-table "$screen$frame"'\x02\x02\xc4\x01\x00;'
# clear, then the table code 6 before any pixel has started a string.
hostile table-code-before-pixel "$screen$frame"'\x02\x01\x34\x00;'
# An image whose data blocks never end: 255-byte blocks to the end of the file.
block=$(printf '\\xff%.0s' $(seq 1 256))
hostile endless-data-blocks "$screen$frame"'\x02'"$block$block$block"
# A comment whose blocks run on to the end of the file, where a frame should
# follow.
hostile endless-comment "$screen"'\x21\xfe'"$block$block"
# The only frame comes after an application extension whose size is not 11.
hostile bad-application-extension "$screen"'\x21\xff\x0a'"NETSCAPE2."'\x03\x01\x00\x00\x00'"$frame$data;"
# A graphic control extension of 5 bytes before the only frame.
hostile bad-control-size "$screen"'\x21\xf9\x05\x00\x00\x00\x00\x00\x00'"$frame$data;"
hostile trailer-first "$screen;$frame$data;"
hostile no-frames "$screen;"
# A 65535 x 65535 screen (half a gigabyte even as a 1-bit canvas) in a file
# of 35 bytes, with a 1 x 1 frame.
hostile huge-screen 'GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff''\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;'

echo "fixtures written to $here"
