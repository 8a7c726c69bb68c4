# bash completion of holecraft-rate: its options, the values they take, and the files it reads.

_holecraft_rate() {
    local current previous
    current=${COMP_WORDS[COMP_CWORD]}
    previous=${COMP_WORDS[COMP_CWORD - 1]}
    local options="--format --output --decimal-comma --report --current --rules --threads
        --pool --par --seed --resamples --low --high --course --tee --gender --from --to
        --dates --slope --rating -h --help --version"
    case $previous in
    --format)
        mapfile -t COMPREPLY < <(compgen -W "table csv tidy json html xlsx" -- "$current")
        return
        ;;
    --rules)
        mapfile -t COMPREPLY < <(compgen -W "guidance national" -- "$current")
        return
        ;;
    --dates)
        mapfile -t COMPREPLY < <(compgen -W "dmy mdy" -- "$current")
        return
        ;;
    --low)
        mapfile -t COMPREPLY < <(compgen -W "quarter" -- "$current")
        return
        ;;
    --output)
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
        return
        ;;
    --current | --threads | --par | --seed | --resamples | --high | --course | --tee | \
        --gender | --from | --to | --slope | --rating)
        # A value of the user's own: nothing to offer.
        COMPREPLY=()
        return
        ;;
    esac
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return
    fi
    # Course files and exports: any file, and folders to go into.
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
}

complete -o filenames -o bashdefault -F _holecraft_rate holecraft-rate
