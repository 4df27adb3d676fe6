# Installing the Debian packages that a script needs. Sourced (not run) by
# the scripts in scripts/ and the generators in tools/, after they set
# SCRIPT_NAME, the prefix of their messages.

log() { printf '%s: %s\n' "$SCRIPT_NAME" "$*" >&2; }
die() { printf '%s: error: %s\n' "$SCRIPT_NAME" "$*" >&2; exit 1; }

# Run a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [[ $EUID -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}

# True when the package is fully installed ("ii" in dpkg's status).
is_installed() {
    dpkg-query -W -f='${db:Status-Abbrev}\n' "$1" 2>/dev/null | grep -q '^ii'
}

# Install, in one apt-get call, the packages of the list that are missing.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        is_installed "$pkg" || missing+=("$pkg")
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    if [[ $EUID -ne 0 ]] && ! command -v sudo >/dev/null; then
        die "missing packages: ${missing[*]}
  Installing them needs root, and sudo is not available.
  Run this script as root, or install them first:
    apt-get update && apt-get install ${missing[*]}"
    fi
    log "installing missing packages: ${missing[*]}"
    [[ $EUID -eq 0 ]] || log "(using sudo: it may ask for your password)"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}
