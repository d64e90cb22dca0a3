#!/bin/sh
# Makes the PSD fixtures of the PSD reader tests with Debian's ImageMagick 6
# (/usr/bin/convert; the Q16 build writes merged image data run-length
# compressed, or raw with -compress None).
#
# Every picture is 7 x 5 pixels (an odd width, so stored rows need padding)
# whose values come from small formulas below; the top row repeats one colour
# so the run-length data hold repeat packets as well as literal ones. Beside
# each NAME.psd the script saves what was put in as NAME.ref: the source
# pixels as raw 16-bit big-endian samples, RGBA for RGB, grey and indexed
# pictures (grey repeated in R, G and B; alpha 65535 where there is none) and
# CMYKA for CMYK pictures (the ink amounts, not the inverted values the file
# stores). 8-bit pictures are written as 16-bit references whose high byte is
# the 8-bit value.
#
# Run from anywhere: sh tests/data/psd/make-fixtures.sh
set -eu

CONVERT=/usr/bin/convert
OUT=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

W=7
H=5

# One sample, 0..255, of channel c at (x, y). Row 0 is a single colour.
sample() {
    x=$1 y=$2 c=$3
    if [ "$y" -eq 0 ]; then
        echo $(( (c * 67 + 40) % 256 ))
    else
        echo $(( (x * (37 + c * 14) + y * (53 - c * 9) + c * 71) % 256 ))
    fi
}

# An alpha value: fully transparent, fully opaque and values between.
alpha() {
    echo $(( ($1 * 43 + $2 * 97) % 256 ))
}

# The 16-bit form of an 8-bit sample: a low byte that differs from the high
# one, so that a reader rounding instead of taking the high byte is caught.
wide() {
    echo $(( $1 * 256 + ($1 * 7 + 91) % 256 ))
}

# source FILE COLOURSPACE CHANNELS ALPHA DEPTH: a pixel enumeration.
source_txt() {
    file=$1 space=$2 channels=$3 withAlpha=$4 depth=$5
    max=255
    [ "$depth" -eq 16 ] && max=65535
    echo "# ImageMagick pixel enumeration: $W,$H,$max,$space" > "$file"
    y=0
    while [ $y -lt $H ]; do
        x=0
        while [ $x -lt $W ]; do
            line=""
            c=0
            while [ $c -lt "$channels" ]; do
                v=$(sample $x $y $c)
                [ "$depth" -eq 16 ] && v=$(wide "$v")
                line="$line${line:+,}$v"
                c=$((c + 1))
            done
            if [ "$withAlpha" -eq 1 ]; then
                v=$(alpha $x $y)
                [ "$depth" -eq 16 ] && v=$(wide "$v")
                line="$line,$v"
            fi
            echo "$x,$y: ($line)" >> "$file"
            x=$((x + 1))
        done
        y=$((y + 1))
    done
}

# make NAME COLOURSPACE CHANNELS ALPHA DEPTH REFFORMAT [convert options...]
make() {
    name=$1 space=$2 channels=$3 withAlpha=$4 depth=$5 ref=$6
    shift 6
    src="$WORK/$name.txt"
    source_txt "$src" "$space" "$channels" "$withAlpha" "$depth"
    "$CONVERT" "$src" -depth "$depth" "$@" "$OUT/$name.psd"
    "$CONVERT" "$src" -depth 16 -endian MSB "$ref:$OUT/$name.ref"
}

make rgb8 srgb 3 0 8 rgba -compress RLE
make rgb16 srgb 3 0 16 rgba -compress RLE
make rgba8 srgba 3 1 8 rgba -compress RLE
make rgba16 srgba 3 1 16 rgba -compress RLE
make rgb8-raw srgb 3 0 8 rgba -compress None
make grey8 gray 1 0 8 rgba -compress RLE
make grey16 gray 1 0 16 rgba -compress RLE
make greya8 graya 1 1 8 rgba -compress RLE
make cmyk8 cmyk 4 0 8 cmyka -compress RLE
make cmyk16 cmyk 4 0 16 cmyka -compress RLE
make cmyka8 cmyka 4 1 8 cmyka -compress RLE
make indexed8 srgb 3 0 8 rgba -type Palette -compress RLE
