#!/bin/sh
# Makes the WebP fixtures of the WebP codec tests with Debian's webp tools
# (cwebp, img2webp, gif2webp, webpmux, dwebp) and Debian's ImageMagick 6
# (/usr/bin/convert) for the input pictures. The library the program links is
# the same libwebp release as the tools, so dwebp's output is exactly what the
# codec must produce.
#
# Stills, 61 x 37 (odd sizes: 24-bit rows need padding), top and bottom
# different so a flipped decode shows:
#   lossy.webp           cwebp -q 80, no alpha            -> lossy.ppm
#   lossless.webp        cwebp -lossless, no alpha        -> lossless.ppm
#   lossy_alpha.webp     cwebp -q 80, alpha ramp          -> lossy_alpha.pam
#   lossless_alpha.webp  cwebp -lossless -exact, alpha    -> lossless_alpha.pam
#   lossy_alpha_raw.webp the same with the alpha plane stored uncompressed,
#                        so its ALPH chunk is larger than 2048 bytes
#                                                          -> lossy_alpha_raw.pam
#   icc.webp             lossy.webp with a 3000-byte ICC chunk in front of
#                        the image data (features need more than 1024 bytes);
#                        its pixels are lossy.ppm
# Animations (the references are full canvases, top row first):
#   anim.webp            img2webp, 40 x 30, four opaque frames, all key frames
#                        (so every frame covers the canvas), lossless and lossy
#                        mixed, durations 70, 120, 40, 90 ms, loop count 3
#                        (-kmax 1: every frame a key frame)
#                        -> anim_f1.pam .. anim_f4.pam (each frame taken out
#                        with webpmux and decoded by dwebp)
#   anim_gif.webp        gif2webp of a GIF with transparency whose later frames
#                        are smaller rectangles blended over the earlier ones,
#                        lossless, durations 100, 200, 300 ms, loop count 2
#                        -> anim_gif_f1.pam .. anim_gif_f3.pam (the GIF's
#                        frames composed by ImageMagick's -coalesce)
#
# Run from anywhere: sh tests/data/webp/make-fixtures.sh
set -eu

CONVERT=/usr/bin/convert
OUT=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# ---- Still pictures ----

# A vertical gradient with two shapes, all opaque.
$CONVERT -size 61x37 gradient:'#e03010-#1040c0' \
    -fill '#20c040' -draw 'circle 18,12 26,12' \
    -fill '#f0e020' -draw 'rectangle 38,22 56,33' \
    -depth 8 "PNG24:$WORK/rgb.png"
# The same with alpha falling from left to right; the right-most columns are
# fully transparent.
$CONVERT "$WORK/rgb.png" -alpha set -channel A -fx 'i >= w - 4 ? 0 : 1 - i / w' +channel \
    -depth 8 "PNG32:$WORK/rgba.png"

cwebp -quiet -q 80 "$WORK/rgb.png" -o "$OUT/lossy.webp"
cwebp -quiet -lossless "$WORK/rgb.png" -o "$OUT/lossless.webp"
cwebp -quiet -q 80 "$WORK/rgba.png" -o "$OUT/lossy_alpha.webp"
cwebp -quiet -lossless -exact "$WORK/rgba.png" -o "$OUT/lossless_alpha.webp"
cwebp -quiet -q 80 -alpha_method 0 "$WORK/rgba.png" -o "$OUT/lossy_alpha_raw.webp"

dwebp -quiet "$OUT/lossy.webp" -ppm -o "$OUT/lossy.ppm"
dwebp -quiet "$OUT/lossless.webp" -ppm -o "$OUT/lossless.ppm"
dwebp -quiet "$OUT/lossy_alpha.webp" -pam -o "$OUT/lossy_alpha.pam"
dwebp -quiet "$OUT/lossless_alpha.webp" -pam -o "$OUT/lossless_alpha.pam"
dwebp -quiet "$OUT/lossy_alpha_raw.webp" -pam -o "$OUT/lossy_alpha_raw.pam"

# Deterministic filler; webpmux does not look inside the profile.
yes 'pixavon icc filler ' | head -c 3000 >"$WORK/filler.icc"
webpmux -set icc "$WORK/filler.icc" "$OUT/lossy.webp" -o "$OUT/icc.webp" >/dev/null 2>&1

# ---- Animation of whole-canvas frames ----

i=1
for colours in '#ff0000-#0000ff' '#00ff00-#ff00ff' '#ffffff-#000000' '#ffff00-#00ffff'; do
    $CONVERT -size 40x30 gradient:"$colours" \
        -fill '#808080' -draw "rectangle $((i * 6)),$((i * 4)) $((i * 6 + 9)),$((i * 4 + 7))" \
        -depth 8 "PNG24:$WORK/frame$i.png"
    i=$((i + 1))
done
img2webp -loop 3 -kmax 1 \
    -lossless -d 70 "$WORK/frame1.png" \
    -lossy -q 70 -d 120 "$WORK/frame2.png" \
    -lossless -d 40 "$WORK/frame3.png" \
    -lossy -q 90 -d 90 "$WORK/frame4.png" \
    -o "$OUT/anim.webp" >/dev/null 2>&1
for n in 1 2 3 4; do
    webpmux -get frame "$n" "$OUT/anim.webp" -o "$WORK/f$n.webp" >/dev/null 2>&1
    dwebp -quiet "$WORK/f$n.webp" -pam -o "$OUT/anim_f$n.pam"
done

# ---- Animation composed by the decoder ----

# Frame 1 covers the canvas (a pixel in the far corner keeps ImageMagick from
# cropping it), most of its right half transparent; frames 2 and 3 are small
# opaque rectangles that GIF stores as sub-images over what stays.
$CONVERT -size 32x24 xc:none -fill '#c02020' -draw 'rectangle 0,0 15,23' \
    -fill '#e0e0e0' -draw 'point 31,23' "PNG32:$WORK/g1.png"
$CONVERT "$WORK/g1.png" -fill '#2020c0' -draw 'rectangle 18,4 27,11' "PNG32:$WORK/g2.png"
$CONVERT "$WORK/g2.png" -fill '#20a020' -draw 'rectangle 6,14 25,19' "PNG32:$WORK/g3.png"
$CONVERT -dispose none -loop 2 \
    -delay 10 "$WORK/g1.png" -delay 20 "$WORK/g2.png" -delay 30 "$WORK/g3.png" \
    -layers Optimize "$WORK/anim.gif"
gif2webp -quiet "$WORK/anim.gif" -o "$OUT/anim_gif.webp"
$CONVERT "$WORK/anim.gif" -coalesce -alpha set "$WORK/coalesced-%d.pam"
for n in 1 2 3; do
    cp "$WORK/coalesced-$((n - 1)).pam" "$OUT/anim_gif_f$n.pam"
done
