# Sourced by the peer benchmarks from the repository's root: installs the build's and the peers'
# packages, builds the release pixmoira-batch into $batch, moves into a temporary folder removed
# at the end, and defines photo_field.
scripts/install-peers.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXMOIRA_TESTS=OFF >/dev/null
cmake --build build/release --target pixmoira-batch >/dev/null
batch=$PWD/build/release/pixmoira-batch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# photo_field WIDTH HEIGHT CELL: picture.v, a photograph-like picture of three smooth noise
# fields of CELL pixels as colours, with a little grain.
photo_field() {
    for seed in 1 2 3; do
        vips perlin "field$seed.v" "$1" "$2" --cell-size "$3" --seed "$seed"
        vips linear "field$seed.v" "band$seed.v" 110 128 --uchar
    done
    vips bandjoin "band1.v band2.v band3.v" colours.v
    vips gaussnoise grain.v "$1" "$2" --sigma 6 --mean 0
    vips add colours.v grain.v sum.v
    vips cast sum.v picture.v uchar
}
