#!/usr/bin/env bash
# ./realm web build | serve [--port N] | test | bench: the game in a browser (docs/web.md).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
say() { printf 'realm web: %s\n' "$*" >&2; }
export NODE_PATH=/usr/share/nodejs

build_site() {
    local prefixes
    prefixes="$(web/deps.sh libs)"
    IFS=';' read -r sdl bullet recast sqlite imgui <<<"$prefixes"
    if [ ! -f build-web/build.ninja ]; then
        say "configuring the browser build in build-web/"
        emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DREALM_WEB_SDL2="$sdl" -DREALM_WEB_BULLET="$bullet" -DREALM_WEB_RECAST="$recast" \
            -DREALM_WEB_SQLITE="$sqlite" -DREALM_WEB_IMGUI="$imgui" >build-web.log 2>&1 ||
            { cat build-web.log >&2; say "configuring failed (above, and in build-web.log)"; exit 1; }
    fi
    say "building the site in build-web/site/"
    cmake --build build-web --parallel "${REALM_JOBS:-$(nproc)}"
}

node_modules() { web/deps.sh node; }

cmd="${1:-build}"
[ $# -gt 0 ] && shift
case "$cmd" in
    build) build_site ;;
    serve)
        [ -f build-web/site/index.html ] || build_site
        exec node web/serve.mjs "$@"
        ;;
    test)
        # The native program too: a test plays the same script on both and compares.
        "$root/realm" validate-content >/dev/null
        build_site
        NODE_PATH="$(node_modules)" node web/tests/run.mjs "$@"
        ;;
    bench)
        build_site
        NODE_PATH="$(node_modules)" node web/bench.mjs "$@"
        ;;
    *) say "unknown command '$cmd': ./realm web build | serve [--port N] | test | bench"; exit 2 ;;
esac
