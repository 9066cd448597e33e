#!/bin/sh
# Fetches the Debian map packages into a temporary folder (never installed), checks that
# they are the ones our outputs were made from, and writes resources/images/.
# Usage: tools/textures/generate.sh BUILD_DIR     (run from anywhere)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: generate.sh BUILD_DIR}" && pwd)

cmake --build "$build" --target texture_gen
work=$(mktemp -d "$here/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

cd "$work"
apt-get download xplanet-images=1.3.1-3 stellarium-data=0.22.2-1
dpkg -x xplanet-images_1.3.1-3_all.deb unpacked
dpkg -x stellarium-data_0.22.2-1_all.deb unpacked

# The inputs, pinned: another version of a map would change what we ship and its credits.
(cd unpacked && sha256sum -c --quiet) <<'SUMS'
d4dc80a6ef571939d0abe04a9bed3d3d1e6cd63e59514be1c5e43a6b069e6f1e  usr/share/xplanet/images/earth.jpg
a71deba23c5e7b3945b5f7a33105975beb605b67486b38fa13e8246cbfdfaa93  usr/share/stellarium/textures/moon_4k.jpg
8cc03e6c739f68189f92b6476180307b8a91a6d901a524b6461afe6f909d9b56  usr/share/stellarium/textures/mercury.png
01ba38fe108bc19041c6bdc8abcb613cafd9031380a332b365ac4e94553cae7d  usr/share/stellarium/textures/mars.png
7fd91cee3b6b8003c5268e327bcdf7188b9297132fa8ca1dc78a2da8d119c911  usr/share/stellarium/textures/jupiter.png
77484ecdf29853361b27324147ae42610a47c68843b53f9d6a80fcf44f08fa5c  usr/share/stellarium/textures/saturn.png
296bfb7e726aacee36b0b7e3b102f14f0d618eb9181489fae4fb88ec454d4d5f  usr/share/stellarium/textures/uranus.png
b7647fd7975198a6e5a4857b13151b13cfd13224af2e2899f6ec313aca851551  usr/share/stellarium/textures/neptune.png
1322814e8b61dd7ee89ad3981c02bdde44bc1655ccb1fdd9635d20e5d134cc62  usr/share/stellarium/textures/pluto.png
SUMS

"$build/tools/textures/texture_gen" "$work/unpacked" "$root/resources/images"
