# Shared by the packaging checks. Sourced, not run.
#
# An installation is made into a folder of its own ($root, as for DESTDIR or
# dpkg --root), never into the machine's own /usr and /etc. run_from_root
# starts a command as if that installation were the machine's: in a mount
# namespace of its own, $root/usr and $root/etc lie over /usr and /etc,
# and the command starts in /. That needs root (or the right to make mount
# namespaces) and overlay mounts.

# Exits 77 (a skipped test for CTest) when `tool` is missing, and 1 under CI
# (CI set), where every test must run.
need_tool() {
  local tool=$1 package=$2
  command -v "$tool" >/dev/null && return 0
  case "${CI:-}" in
    ""|0|false|no)
      echo "*** NOT RUN: $tool is not installed ($package; tools/install-deps.sh installs it) ***"
      exit 77 ;;
    *)
      echo "$tool is not installed ($package; tools/install-deps.sh installs it); CI runs every test"
      exit 1 ;;
  esac
}

# Whether run_from_root can work here; the same exits as need_tool when not.
need_mount_namespace() {
  if unshare --mount --propagation private true 2>/dev/null; then
    return 0
  fi
  case "${CI:-}" in
    ""|0|false|no)
      echo "*** NOT RUN: starting the installed program from / needs root (unshare --mount) ***"
      exit 77 ;;
    *)
      echo "starting the installed program from / needs root (unshare --mount); CI runs every test"
      exit 1 ;;
  esac
}

# run_from_root ROOT COMMAND...: COMMAND in /, with ROOT's /usr and /etc over
# the machine's.
run_from_root() {
  local root=$1
  shift
  unshare --mount --propagation private bash -c '
    set -e
    root=$1
    shift
    mount -t overlay overlay -o "lowerdir=$root/usr:/usr" /usr
    mount -t overlay overlay -o "lowerdir=$root/etc:/etc" /etc
    cd /
    exec "$@"' run_from_root "$root" "$@"
}
