#!/usr/bin/env bash
# Installs what the browser build needs and cross-builds its libraries once, from Debian's own
# source packages, into a cache outside the source tree (one folder per library and version).
# Prints nothing on stdout but the install prefix, so callers can capture it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
say() { printf 'realm web: %s\n' "$*" >&2; }

packages=(emscripten chromium dpkg-dev tcl nodejs npm fonts-dejavu-core nlohmann-json3-dev libstb-dev)
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # npm may come with a Node.js of another origin; only ask apt for it when there is none.
    if command -v npm >/dev/null; then
        local kept=()
        for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
        missing=("${kept[@]+"${kept[@]}"}")
    fi
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing missing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# apt-get source needs deb-src lines: made from the system's own Debian sources, so the
# sources are the ones its binary packages were built from.
enable_sources() {
    local list=/etc/apt/sources.list.d/realm-deb-src.sources
    [ -f "$list" ] && return 0
    local from=/etc/apt/sources.list.d/debian.sources
    if [ -f "$from" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$from" | "${sudo[@]}" tee "$list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/realm-deb-src.list >/dev/null
        list=/etc/apt/sources.list.d/realm-deb-src.list
    else
        say "no Debian sources list found (/etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list); add deb-src lines by hand and run again"
        exit 1
    fi
    say "added source package lines in $list"
    "${sudo[@]}" apt-get update -qq
}

cache="${REALM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/realm-web}"
emver="$(NODE_PATH=/usr/share/nodejs emcc --version 2>/dev/null | head -1 | grep -o '[0-9][0-9.]*' | head -1 || true)"
jobs="${REALM_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs

version_of() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

# fetch SOURCE_PACKAGE -> prints the unpacked folder
fetch() {
    local pkg="$1" version
    version="$(version_of "$pkg")"
    [ -n "$version" ] || { say "no source package '$pkg' in the apt sources; run apt-get update and try again"; exit 1; }
    local dir="$cache/src/$pkg-$version"
    if [ ! -f "$dir/.unpacked" ]; then
        say "fetching the source package $pkg $version"
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$dir/fetch.log") ||
            { say "apt-get source $pkg failed: see $dir/fetch.log"; exit 1; }
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Each library goes to its own prefix, keyed by its Debian version and the compiler's.
built() { [ -f "$1/.built" ]; }

# Configures a library's CMake build for the browser and builds it: all of it with its own
# install, or only `targets` (its archives are then copied to the prefix's lib/).
cmake_library() {
    local label="$1" src="$2" prefix="$3" targets="$4"
    shift 4
    rm -rf "$prefix.build"
    emcmake cmake -S "$src" -B "$prefix.build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$prefix.log" 2>&1 ||
        { say "$label configure failed: see $prefix.log"; exit 1; }
    if [ -n "$targets" ]; then
        # shellcheck disable=SC2086 # a list of target names
        cmake --build "$prefix.build" --parallel "$jobs" --target $targets >>"$prefix.log" 2>&1 ||
            { say "$label build failed: see $prefix.log"; exit 1; }
        mkdir -p "$prefix/lib"
        find "$prefix.build" -name '*.a' -exec cp {} "$prefix/lib/" \;
    else
        { cmake --build "$prefix.build" --parallel "$jobs" && cmake --install "$prefix.build"; } >>"$prefix.log" 2>&1 ||
            { say "$label build failed: see $prefix.log"; exit 1; }
    fi
}

# The prefix is complete: marked so, its build folder gone, its path printed.
finished() {
    rm -rf "$1.build"
    touch "$1/.built"
    echo "$1"
}

build_sdl() {
    local src version prefix
    version="$(version_of libsdl2)"; prefix="$cache/sdl2-$version-em$emver"
    built "$prefix" && { echo "$prefix"; return; }
    src="$(fetch libsdl2)"
    say "cross-building SDL2 $version (its configure step alone takes minutes; this happens once)"
    cmake_library SDL2 "$src" "$prefix" "" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF -DSDL_TEST=OFF
    finished "$prefix"
}

build_bullet() {
    local src version prefix
    version="$(version_of bullet)"; prefix="$cache/bullet-$version-em$emver"
    built "$prefix" && { echo "$prefix"; return; }
    src="$(fetch bullet)"
    say "cross-building Bullet $version"
    cmake_library Bullet "$src" "$prefix" "BulletDynamics BulletCollision LinearMath" \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF
    mkdir -p "$prefix/include/bullet"
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;) ||
        { say "copying Bullet's headers failed"; exit 1; }
    finished "$prefix"
}

build_recast() {
    local src version prefix
    version="$(version_of recastnavigation)"; prefix="$cache/recast-$version-em$emver"
    built "$prefix" && { echo "$prefix"; return; }
    src="$(fetch recastnavigation)"
    say "cross-building Recast/Detour $version"
    cmake_library Recast/Detour "$src" "$prefix" "" -DBUILD_SHARED_LIBS=OFF \
        -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
    finished "$prefix"
}

build_sqlite() {
    local src version prefix
    version="$(version_of sqlite3)"; prefix="$cache/sqlite3-$version-em$emver-exclusive"
    built "$prefix" && { echo "$prefix"; return; }
    src="$(fetch sqlite3)"
    say "cross-building SQLite $version (its single-file form is made with the host's tools first)"
    rm -rf "$prefix.build" && mkdir -p "$prefix.build" "$prefix/lib" "$prefix/include"
    (cd "$prefix.build" && "$src/configure" --disable-tcl >"$prefix.log" 2>&1 && make sqlite3.c >>"$prefix.log" 2>&1) ||
        { say "making sqlite3.c failed: see $prefix.log"; exit 1; }
    # One process and no threads: the write-ahead journal keeps its index in the heap
    # (exclusive locking), since the browser's file system has no shared memory to map.
    emcc -O2 -c "$prefix.build/sqlite3.c" -o "$prefix.build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 >>"$prefix.log" 2>&1 &&
        emar rcs "$prefix/lib/libsqlite3.a" "$prefix.build/sqlite3.o" ||
        { say "SQLite build failed: see $prefix.log"; exit 1; }
    cp "$prefix.build/sqlite3.h" "$prefix/include/"
    finished "$prefix"
}

build_imgui() {
    local src version prefix
    version="$(version_of imgui)"; prefix="$cache/imgui-$version-em$emver"
    built "$prefix" && { echo "$prefix"; return; }
    src="$(fetch imgui)"
    local sdl; sdl="$(build_sdl)"
    say "cross-building Dear ImGui $version with its SDL2 and OpenGL ES 3 back ends"
    rm -rf "$prefix.build" && mkdir -p "$prefix.build" "$prefix/lib" "$prefix/include/imgui/backends"
    local objects=()
    for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
        local o="$prefix.build/$(basename "$f").o"
        em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$sdl/include/SDL2" -c "$src/$f.cpp" -o "$o" \
            >>"$prefix.log" 2>&1 || { say "Dear ImGui build failed at $f.cpp: see $prefix.log"; exit 1; }
        objects+=("$o")
    done
    emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
    cp "$src"/*.h "$prefix/include/imgui/"
    cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/"
    finished "$prefix"
}

install_puppeteer() {
    local dir="$cache/node-$(node --version 2>/dev/null || echo none)"
    if [ ! -d "$dir/node_modules/puppeteer-core" ]; then
        say "installing puppeteer-core from the npm registry into $dir"
        mkdir -p "$dir"
        (cd "$dir" && npm install --silent --no-audit --no-fund "puppeteer-core@$(cat "$here/puppeteer-version")" >"$dir/npm.log" 2>&1) ||
            { say "npm install puppeteer-core failed: see $dir/npm.log"; exit 1; }
    fi
    echo "$dir/node_modules"
}

what="${1:-libs}"
install_packages
case "$what" in
    libs)
        enable_sources
        mkdir -p "$cache"
        sdl="$(build_sdl)"; bullet="$(build_bullet)"; recast="$(build_recast)"
        sqlite="$(build_sqlite)"; imgui="$(build_imgui)"
        printf '%s;%s;%s;%s;%s\n' "$sdl" "$bullet" "$recast" "$sqlite" "$imgui"
        ;;
    node) install_puppeteer ;;
    *) say "unknown step '$what' (libs, node)"; exit 2 ;;
esac
