# Debian packages the game needs, and a function that installs the missing ones.
# Sourced by ./play and ./check.

# Building and running the game. The Java side's alert dialogs need the full runtime's X11 libraries
# (openjdk-17-jre beside the headless JDK).
GAME_PACKAGES_BUILD=(
    build-essential cmake ninja-build pkg-config python3
    libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libsdl2-dev libsdl2-mixer-dev libstb-dev libgif-dev libfreetype-dev fonts-wqy-microhei
    nlohmann-json3-dev libpugixml-dev libglm-dev default-jdk-headless openjdk-17-jre
    librsvg2-bin espeak-ng sox libsox-fmt-mp3 lame imagemagick
)
# Testing: test frameworks, formatting (which lists the files through git), a virtual display for the
# window test.
GAME_PACKAGES_TEST=(
    git googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xdotool x11-utils
)

# ensure_packages NAME... : installs those not yet installed. As root it runs apt-get; otherwise it uses
# sudo when there is one, saying what it installs; with neither it lists them and fails.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "These packages are needed: ${missing[*]}" >&2
        echo "Install them with your system's package manager, then run this again." >&2
        return 1
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are needed: ${missing[*]}" >&2
            echo "Run as root, or install them with: apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
