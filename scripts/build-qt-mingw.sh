#!/usr/bin/env bash
# Builds a static Qt base (6.4.2, Debian's source package) for 64-bit Windows
# with Debian's MinGW-w64 compilers, holding only what curve needs: Core, Gui,
# Widgets, PrintSupport, Test, the windows and offscreen platform plugins.
# Host tools (moc, rcc, uic, ...) come from Debian's qt6-base-dev-tools of the
# same version.
#
#   scripts/build-qt-mingw.sh [PREFIX]      (default ~/.cache/curve/qt-6.4.2-mingw)
#
# Resumable: the source, the configured tree and the compiled objects are kept
# in PREFIX.work/; running the script again continues where it stopped.  The
# build runs at the lowest CPU and I/O priority so that other work on the
# machine keeps the processors.  PREFIX/.complete marks a finished install;
# PREFIX.work/timing.log records each step's wall-clock time.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version=6.4.2
prefix="${1:-${HOME}/.cache/curve/qt-${version}-mingw}"
prefix="$(mkdir -p "$prefix" && cd "$prefix" && pwd)"
work="${prefix}.work"
jobs="${QT_MINGW_JOBS:-$(nproc)}"
mkdir -p "$work"
timing="$work/timing.log"
# One build at a time in a work folder (a second run would spoil the first's).
exec 9>"$work/lock"
if ! flock -n 9; then
    echo "Qt for MinGW is being built already (lock $work/lock held)" >&2
    exit 1
fi
for pid in $(pgrep -x ninja || true); do
    if [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" == "$work/build" ]]; then
        echo "Qt for MinGW is being built already (ninja, process $pid)" >&2
        exit 1
    fi
done

if [[ -f "$prefix/.complete" ]]; then
    echo "Qt $version for MinGW is already installed in $prefix"
    exit 0
fi

stamp() { echo "$(date -u +%FT%TZ) $*" | tee -a "$timing"; }
low() { nice -n 19 ionice -c3 "$@"; }

# --- host tools must match the version we build --------------------------
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)"
case "$host_version" in
    ${version}*) ;;
    *) echo "qt6-base-dev-tools ${version} is needed as host tools (found '${host_version:-none}')" >&2
       exit 1 ;;
esac
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix dpkg-source ninja perl; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see scripts/setup.sh)" >&2; exit 1; }
done

# --- source: apt-get source qt6-base, from the mirror apt already uses ------
src="$work/src"
if [[ ! -f "$src/.unpacked" ]]; then
    if ! apt-get source --print-uris qt6-base="${host_version}" >/dev/null 2>&1; then
        # No deb-src entry yet: add one for the same mirror and suites as the
        # binary entries, then refresh the package lists.
        if [[ $(id -u) -ne 0 ]]; then
            echo "apt has no deb-src entry; run once as root to add it" >&2
            exit 1
        fi
        srcfile=/etc/apt/sources.list.d/curve-deb-src.sources
        if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
            sed -n '/^Types:.*deb/,/^$/p' /etc/apt/sources.list.d/debian.sources |
                sed 's/^Types:.*/Types: deb-src/' >"$srcfile"
        else
            grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
                >/etc/apt/sources.list.d/curve-deb-src.list
        fi
        stamp "apt-get update (deb-src)"
        for _ in $(seq 1 30); do
            apt-get update -qq && break
            echo "apt busy, retrying in 20 s" >&2
            sleep 20
        done
    fi
    stamp "fetch source qt6-base=${host_version}"
    rm -rf "$src" && mkdir -p "$src"
    (cd "$src" && apt-get source --download-only qt6-base="${host_version}")
    (cd "$src" && dpkg-source --no-check -x ./*.dsc qtbase)
    touch "$src/.unpacked"
    stamp "source unpacked"
fi
qtsrc="$src/qtbase"

# Debian's source leaves out src/3rdparty/wintab (its licence forbids
# changes), which the windows platform plugins need for WinTab pen tablets.
# Build them without WinTab: pens still reach Qt through Windows' own pointer
# messages, and curve has no use for tablet pressure.  (Each edit leaves an
# edited file as it is, so a second run changes nothing.)
platforms="$qtsrc/src/plugins/platforms"
sed -i 's/QT_CONFIG(tabletevent)/0 \/* no WinTab in this build *\//' "$platforms/windows/qwindowscontext.cpp"
sed -i '/^#if QT_CONFIG(tabletevent)$/{N;/qwindowstabletsupport.h/{N;d}}' \
    "$platforms/windows/qwindowspointerhandler.cpp"
perl -0pi -e 's/qt_internal_extend_target\(QWindows\w*IntegrationPlugin CONDITION QT_FEATURE_tabletevent\n.*?\n\)\n//s' \
    "$platforms/windows/CMakeLists.txt" "$platforms/direct2d/CMakeLists.txt"
if grep -q "qwindowstabletsupport" "$platforms/windows/CMakeLists.txt" "$platforms/direct2d/CMakeLists.txt" \
    "$platforms/windows/qwindowspointerhandler.cpp" ||
    grep -q "QT_CONFIG(tabletevent)" "$platforms/windows/qwindowscontext.cpp"; then
    echo "could not take WinTab out of the windows platform plugins" >&2
    exit 1
fi

# --- configure ---------------------------------------------------------------
build="$work/build"
if [[ ! -f "$build/build.ninja" ]]; then
    stamp "configure"
    mkdir -p "$build"
    low cmake -S "$qtsrc" -B "$build" -G Ninja \
        --toolchain "$here/cmake/mingw-w64-posix.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_static_runtime=ON \
        -DFEATURE_optimize_size=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
        -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF \
        -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_brotli=OFF \
        2>&1 | tee "$work/configure.log"
    [[ -f "$build/build.ninja" ]] || { echo "configure failed; see $work/configure.log" >&2; exit 1; }
    stamp "configured"
fi

# --- build and install (ninja continues where it stopped) -------------------
stamp "build start (-j$jobs)"
low cmake --build "$build" --parallel "$jobs"
stamp "build done"
low cmake --install "$build"
stamp "installed"
du -sh "$prefix" | tee -a "$timing"
touch "$prefix/.complete"
