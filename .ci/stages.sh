# Stage timing for .ci/run (sourced): `pp_stage NAME COMMAND...` runs one stage and notes how long it
# took; pp_print_stage_times (the EXIT trap) prints every stage's time and the total, marking the stage
# that failed, if one did. Stages run under `set -e` as they stand (never in an `if` or `||`, which
# would switch errexit off inside them).

PP_STAGE_NAMES=()
PP_STAGE_SECONDS=()
# The stages asked for on .ci/run's command line (none: all of them); the packages always come first.
PP_STAGES_WANTED=()
PP_CURRENT_STAGE=
PP_RUN_START=$(date +%s)

pp_stage_wanted() {
  [ "$1" = packages ] || [ ${#PP_STAGES_WANTED[@]} -eq 0 ] || [[ " ${PP_STAGES_WANTED[*]} " == *" $1 "* ]]
}

pp_stage() {
  local name=$1
  shift
  pp_stage_wanted "$name" || return 0
  PP_CURRENT_STAGE=$name
  PP_STAGE_START=$(date +%s)
  echo "=== stage $name ($(date +%T))"
  "$@"
  PP_STAGE_NAMES+=("$name")
  PP_STAGE_SECONDS+=($(($(date +%s) - PP_STAGE_START)))
  PP_CURRENT_STAGE=
}

# pp_stage_if_script NAME SCRIPT: a stage that runs SCRIPT when the tree has it (stages that other work
# adds: they plug in by adding the script).
pp_stage_if_script() {
  pp_stage_wanted "$1" || return 0
  if [ -f "$2" ]; then
    pp_stage "$1" bash "$2"
  else
    echo "=== stage $1: skipped ($2 is not in the tree)"
    PP_STAGE_NAMES+=("$1")
    PP_STAGE_SECONDS+=(-)
  fi
}

pp_format_seconds() {
  if [ "$1" = - ]; then
    printf '%9s' skipped
  else
    printf '%5d:%02d' $(($1 / 60)) $(($1 % 60))
  fi
}

# Counters read from `ccache --print-stats`, so the run can say how much the cache gave.
pp_ccache_counts() {
  command -v ccache >/dev/null || return 0
  ccache --print-stats 2>/dev/null |
    awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 } $1 == "cache_miss" { misses += $2 }
         END { print hits + 0, misses + 0 }'
}

pp_ccache_stats_begin() { PP_CCACHE_BEFORE=$(pp_ccache_counts); }

pp_print_stage_times() {
  local status=$?
  if [ -n "$PP_CURRENT_STAGE" ]; then
    PP_STAGE_NAMES+=("$PP_CURRENT_STAGE (failed)")
    PP_STAGE_SECONDS+=($(($(date +%s) - PP_STAGE_START)))
  fi
  echo
  echo "=== stage times (min:s) on $(nproc) cores, load average at the end:$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
  local i
  for i in "${!PP_STAGE_NAMES[@]}"; do
    printf '  %-18s %s\n' "${PP_STAGE_NAMES[$i]}" "$(pp_format_seconds "${PP_STAGE_SECONDS[$i]}")"
  done
  printf '  %-18s %s\n' total "$(pp_format_seconds $(($(date +%s) - PP_RUN_START)))"
  # The processor time the stages used, which a busy machine stretches far less than the wall time
  # (`times` runs in this shell: in a subshell it would count only the subshell's children).
  local cpu
  cpu=$(mktemp)
  times >"$cpu"
  echo "  processor time of the stages (user, system): $(tail -n 1 "$cpu")"
  rm -f "$cpu"
  if [ -n "${PP_CCACHE_BEFORE:-}" ]; then
    local after
    after=$(pp_ccache_counts)
    read -r hits0 misses0 <<<"$PP_CCACHE_BEFORE"
    read -r hits1 misses1 <<<"$after"
    echo "  compiler cache ($(ccache -k cache_dir 2>/dev/null)): $((hits1 - hits0)) hits, $((misses1 - misses0)) misses"
  fi
  return $status
}
