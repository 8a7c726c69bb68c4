# Shared set-up of the Holecraft scripts: installs the Debian packages that the build and the
# tests need, and the locale that the number rules are tested under. Sourced, not run.

# What building and running the window program needs.
HOLECRAFT_RUN_PACKAGES=(
    cmake g++ make pkgconf
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev
    nlohmann-json3-dev libfontconfig-dev libcsv-dev libicu-dev libxlsxwriter-dev libzip-dev
    libexpat1-dev gettext qt6-translations-l10n
    fonts-dejavu-core
)

# What the whole test suite needs besides: the format check, clazy and clang-tidy, a
# comma-decimal locale, a print system with a PDF printer and tools to read its output, a
# spreadsheet's CSV and workbook import (gnumeric's ssconvert), a reader of workbooks (openpyxl)
# and a spreadsheet that prints them (LibreOffice Calc, without its window),
# clang's libFuzzer, and a display server with a window manager, a tool that types into it
# and one that reads the frames it draws, for what only a real desktop shows.
HOLECRAFT_TEST_PACKAGES=(
    "${HOLECRAFT_RUN_PACKAGES[@]}"
    libgtest-dev googletest libbenchmark-dev
    git clang-format clang-tidy clazy locales python3 time
    cups printer-driver-cups-pdf poppler-utils gnumeric python3-openpyxl libreoffice-calc-nogui
    clang libclang-rt-14-dev
    chromium tidy python3-pil python3-jsonschema zsh
    xvfb xauth openbox xdotool x11-utils
)

# What the benchmarks need besides: instruction counts and a display server.
HOLECRAFT_BENCH_PACKAGES=(
    "${HOLECRAFT_RUN_PACKAGES[@]}"
    libbenchmark-dev valgrind xvfb xauth openbox time python3
    r-cran-data.table python3-numpy libopenblas0-pthread
)

# What building and checking the Debian package needs besides.
HOLECRAFT_PACKAGE_PACKAGES=(
    "${HOLECRAFT_RUN_PACKAGES[@]}"
    dpkg-dev file desktop-file-utils appstream lintian
)

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs whichever of the given packages are missing, without asking anything.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# Makes the comma-decimal locales available, so the tests can prove the number rules ignore
# them, and the window's words are tested in their languages.
ensure_test_locale() {
    local language
    for language in de_DE fr_FR; do
        if ! locale -a 2>/dev/null | grep -qi "^$language\.utf-\?8\$"; then
            as_root localedef -i "$language" -f UTF-8 "$language.UTF-8"
        fi
    done
}
