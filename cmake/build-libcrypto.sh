#!/usr/bin/env bash
# Builds libcrypto for Windows from Debian's source package into the folder $1, unless it is there already.
set -euo pipefail
target=$1
[ ! -d "$target" ] || exit 0

mkdir -p "$(dirname "$target")"
work=$(mktemp -d "$target.XXXXXX")
trap 'status=$?; [ $status = 0 ] || tail -n 30 "$work/log" >&3; rm -rf "$work"' EXIT
cd "$work"
exec 3>&2 >log 2>&1

# Private lists leave the system's apt settings alone and need no root.
mkdir -p lists/partial
apt-get indextargets --no-release-info --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 'Component: main' | sort -u >src.list
apt=(apt-get -o Dir::Etc::SourceList="$work/src.list" -o Dir::Etc::SourceParts=- -o Dir::State::Lists="$work/lists"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
"${apt[@]}" update
"${apt[@]}" source --download-only --tar-only openssl
tar xf openssl_*.orig.tar.gz
cd openssl-*/

# Without no-atexit, a host that has unloaded the DLL crashes at exit in a handler that libcrypto left behind.
CC=gcc-posix ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- no-shared no-tests no-module \
    no-engine no-dso no-sock no-ui-console no-legacy no-autoload-config no-atexit no-asm
make -j"$(nproc)" build_generated
make -j"$(nproc)" libcrypto.a

mkdir -p ../result/include/openssl ../result/lib
cp include/openssl/*.h ../result/include/openssl
cp libcrypto.a ../result/lib
cp LICENSE.txt ../result
mv -T ../result "$target" || [ -d "$target" ] # another build may have finished first
