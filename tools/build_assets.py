#!/usr/bin/env python3
"""Builds the asset pack from its text sources.

    build_assets.py SOURCE_DIR OUTPUT_DIR [-j N] [-v] [--force]

The source tree mirrors the output tree; the file name's suffix picks the kind of conversion
(docs/assets.md lists them). The build is incremental: every output carries a fingerprint of
everything that went into it, kept in OUTPUT_DIR/.asset-state.json, and only outputs whose
fingerprint changed are made again. Outputs whose sources are gone are removed. Conversions run
in parallel. Any failure prints "error: <source>: <reason>" and makes the exit status 1.

Standard library only; the converters are rsvg-convert, sox, lame and espeak-ng.
"""

import argparse
import concurrent.futures
import csv
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# Bump when a conversion changes its output, so that every output is made again.
TOOL_VERSION = "1"

STATE_FILE = ".asset-state.json"
TEMP_DIR = ".asset-tmp"
PALETTE_FILE = "palette.json"

SAMPLE_RATE = 44100
DEFAULT_LEVEL_DB = -3.0  # peak level of a finished effect, tune or voice line
MP3_QUALITY = "4"  # lame's variable bit rate setting: 0 best, 9 smallest

VOICE_DEFAULTS = {"voice": "en-us+f3", "pitch": "72", "speed": "140"}
VOICE_SETTINGS = ("voice", "pitch", "speed")

# {name}: a palette colour or a table column. Anything else in braces (CSS blocks) is left alone.
PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
COLOUR = re.compile(r"^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})$")
NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
PIXEL_LENGTH = re.compile(r"^\s*(\d+(?:\.\d+)?)\s*(px)?\s*$")
SVG_NS = "{http://www.w3.org/2000/svg}"

SKIPPED_SUFFIXES = (".md",)


class BuildError(Exception):
    """A conversion that cannot be done; the message is the reason shown beside the source path."""


# ----------------------------------------------------------------------------------------------
# Jobs


class Job:
    """One output file: where it goes, what it is made from, and how."""

    def __init__(self, output, source, kind, recipe, build, inputs):
        self.output = output  # path relative to the output root, with "/" separators
        self.source = source  # path of the source shown in messages
        self.kind = kind
        self.recipe = recipe  # bytes that decide the content, after all substitution
        self.build = build  # callable(destination path)
        self.inputs = inputs  # files whose size and modification time count as well

    def fingerprint(self):
        digest = hashlib.sha256()
        for part in (TOOL_VERSION, self.kind, self.output):
            digest.update(part.encode("utf-8") + b"\0")
        digest.update(self.recipe)
        for path in self.inputs:
            info = os.stat(path)
            digest.update(f"\0{info.st_size}\0{info.st_mtime_ns}".encode("utf-8"))
        return digest.hexdigest()


def run_tool(args, stdin=None, what=None):
    """Runs a converter; a missing program or a non-zero exit becomes a BuildError."""
    program = args[0]
    if shutil.which(program) is None:
        raise BuildError(f"{program} is not installed")
    result = subprocess.run(args, input=stdin, capture_output=True)
    if result.returncode != 0:
        message = result.stderr.decode("utf-8", "replace").strip() or f"exit status {result.returncode}"
        raise BuildError(f"{what or program} failed: {message}")
    return result


# ----------------------------------------------------------------------------------------------
# Palette and SVG


def load_palette(source_root):
    path = os.path.join(source_root, PALETTE_FILE)
    if not os.path.exists(path):
        return {}
    try:
        with open(path, "rb") as handle:
            data = json.load(handle)
    except (OSError, ValueError) as error:
        raise BuildError(f"cannot read the palette: {error}")
    colours = data.get("colours") if isinstance(data, dict) else None
    if not isinstance(colours, dict):
        raise BuildError('the palette needs an object "colours" of name: "#rrggbb"')
    for name, value in colours.items():
        if not PLACEHOLDER.fullmatch("{" + name + "}"):
            raise BuildError(f"palette name {name!r} is not a plain identifier")
        if not isinstance(value, str) or not COLOUR.match(value):
            raise BuildError(f"palette colour {name} = {value!r} is not #rgb or #rrggbb")
    return colours


def substitute(text, values, what):
    """Replaces every {name} by its value; an unknown name is an error, so typos do not pass."""
    missing = []

    def replace(match):
        name = match.group(1)
        if name in values:
            return str(values[name])
        missing.append(name)
        return match.group(0)

    result = PLACEHOLDER.sub(replace, text)
    if missing:
        raise BuildError(f"unknown {what}: {', '.join(sorted(set(missing)))}")
    return result


def svg_pixel_size(svg_text):
    """The root's width and height in pixels; design units are pixels, so both must be given."""
    try:
        root = ElementTree.fromstring(svg_text)
    except ElementTree.ParseError as error:
        raise BuildError(f"malformed SVG: {error}")
    if root.tag not in (SVG_NS + "svg", "svg"):
        raise BuildError(f"the root element is <{root.tag}>, not <svg>")
    size = []
    for attribute in ("width", "height"):
        match = PIXEL_LENGTH.match(root.get(attribute, ""))
        if not match or float(match.group(1)) <= 0:
            raise BuildError(f"the <svg> element needs a {attribute} in pixels")
        size.append(float(match.group(1)))
    return tuple(size)


def image_output_name(stem):
    """foo -> foo.png; foo.png and foo.jpg keep their extension."""
    if os.path.splitext(stem)[1].lower() in (".png", ".jpg", ".jpeg"):
        return stem
    return stem + ".png"


def rasterise(svg_text, destination):
    if os.path.splitext(destination)[1].lower() == ".png":
        run_tool(["rsvg-convert", "-f", "png", "-o", destination], stdin=svg_text.encode("utf-8"))
        return
    png = destination + ".png"
    run_tool(["rsvg-convert", "-f", "png", "-o", png], stdin=svg_text.encode("utf-8"))
    # A JPEG has no alpha: flatten onto white.
    run_tool(["convert", png, "-background", "white", "-flatten", "-quality", "92", "jpg:" + destination])
    os.remove(png)


def svg_job(output, source, svg_text, inputs, kind="svg"):
    svg_pixel_size(svg_text)
    return Job(output, source, kind, svg_text.encode("utf-8"), lambda dest: rasterise(svg_text, dest), inputs)


def read_text(path):
    try:
        with open(path, "r", encoding="utf-8", newline="") as handle:
            return handle.read()
    except (OSError, UnicodeDecodeError) as error:
        raise BuildError(f"cannot read: {error}")


def plan_svg(path, rel_dir, name, palette):
    svg_text = substitute(read_text(path), palette, "palette colour")
    output = join_rel(rel_dir, image_output_name(name[: -len(".svg")]))
    return [svg_job(output, path, svg_text, [path])]


def plan_variants(path, rel_dir, name, palette):
    """X.table.csv with X.template.svg: one image per row, named by the row's "output" column."""
    stem = name[: -len(".table.csv")]
    template_path = os.path.join(os.path.dirname(path), stem + ".template.svg")
    if not os.path.exists(template_path):
        raise BuildError(f"no template {stem}.template.svg beside the table")
    template = read_text(template_path)
    rows = list(csv.DictReader(io.StringIO(read_text(path))))
    if not rows:
        raise BuildError("the table has no rows")
    if "output" not in rows[0]:
        raise BuildError('the table needs a column "output" naming each image')
    jobs = []
    for number, row in enumerate(rows, start=2):  # line 1 is the header
        try:
            if any(value is None for value in row.values()) or None in row:
                raise BuildError("wrong number of fields")
            values = {key.strip(): value.strip() for key, value in row.items()}
            parts = values["output"].split("/")
            if not values["output"] or values["output"].startswith("/") or any(p in ("", ".", "..") for p in parts):
                raise BuildError(f"output {values['output']!r} must be a plain path inside the table's folder")
            # A cell may itself name a palette colour: {pink}.
            values = {key: substitute(value, palette, "palette colour") for key, value in values.items()}
            svg_text = substitute(template, {**palette, **values}, "column or palette colour")
            output = join_rel(rel_dir, image_output_name(values["output"]))
            jobs.append(svg_job(output, f"{path}:{number}", svg_text, [path, template_path], "variant"))
        except BuildError as error:
            raise BuildError(f"row {number}: {error}")
    return jobs


# ----------------------------------------------------------------------------------------------
# Sounds


def sound_output_name(stem):
    return stem if stem.lower().endswith(".mp3") else stem + ".mp3"


def load_json_recipe(path):
    try:
        data = json.loads(read_text(path))
    except ValueError as error:
        raise BuildError(f"malformed JSON: {error}")
    if not isinstance(data, dict):
        raise BuildError("the recipe must be a JSON object")
    return data


def sox_args(values, what):
    if not isinstance(values, list) or not all(isinstance(v, (str, int, float)) for v in values):
        raise BuildError(f"{what} must be a list of sox arguments (strings or numbers)")
    return [str(v) for v in values]


def level_of(recipe):
    level = recipe.get("level", DEFAULT_LEVEL_DB)
    if not isinstance(level, (int, float)) or level > 0:
        raise BuildError('"level" must be a peak level in dB, at most 0')
    return str(level)


def float_wav():
    """Intermediate files are 32-bit float, so that mixing never clips before the final level."""
    return ["-e", "floating-point", "-b", "32"]


def encode_mp3(wav, destination):
    if shutil.which("lame"):
        run_tool(["lame", "--quiet", "-V", MP3_QUALITY, wav, destination])
    else:
        run_tool(["sox", wav, "-t", "mp3", destination])


def finish_sound(mixed, work, effects, level, destination):
    """Applies the recipe's effects and the peak level, then encodes 16-bit mono mp3."""
    final = os.path.join(work, "final.wav")
    run_tool(["sox", mixed, "-b", "16", final] + effects + ["gain", "-n", level], what="sox effects")
    encode_mp3(final, destination)


def plan_effect(path, rel_dir, name, palette):
    """A .sfx recipe: parts made by sox from nothing, mixed or played in sequence, then effects."""
    recipe = load_json_recipe(path)
    parts = recipe.get("parts")
    if not isinstance(parts, list) or not parts:
        raise BuildError('"parts" must be a non-empty list of sox effect lists')
    parts = [sox_args(part, f"part {i + 1}") for i, part in enumerate(parts)]
    combine = recipe.get("combine", "mix")
    if combine not in ("mix", "sequence"):
        raise BuildError('"combine" must be "mix" or "sequence"')
    effects = sox_args(recipe.get("effects", []), '"effects"')
    level = level_of(recipe)

    def build(destination):
        with tempfile.TemporaryDirectory(dir=os.path.dirname(destination)) as work:
            files = []
            for index, part in enumerate(parts):
                part_file = os.path.join(work, f"part{index}.wav")
                run_tool(["sox", "-r", str(SAMPLE_RATE), "-c", "1", "-n"] + float_wav() + [part_file] + part,
                         what=f"sox part {index + 1}")
                files.append(part_file)
            mixed = files[0]
            if len(files) > 1:
                mixed = os.path.join(work, "mixed.wav")
                run_tool(["sox"] + (["-m"] if combine == "mix" else []) + files + float_wav() + [mixed])
            finish_sound(mixed, work, effects, level, destination)

    output = join_rel(rel_dir, sound_output_name(name[: -len(".sfx")]))
    return [Job(output, path, "sfx", canonical(recipe), build, [path])]


def note_frequency(token):
    match = NOTE.match(token)
    if not match:
        raise BuildError(f"bad note {token!r} (expected a name such as C4, F#3 or Bb2)")
    letter, accidental, octave = match.groups()
    semitone = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[letter.upper()]
    semitone += {"#": 1, "b": -1, "": 0}[accidental]
    midi = (int(octave) + 1) * 12 + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_notes(text):
    """ "C4+E4+G4:2 r:1 A4:0.5" -> [([frequencies], beats)]; "r" is a rest."""
    steps = []
    for token in text.split():
        pitch, _, beats = token.partition(":")
        try:
            length = float(beats) if beats else 1.0
        except ValueError:
            raise BuildError(f"bad length in {token!r}")
        if length <= 0:
            raise BuildError(f"bad length in {token!r}")
        frequencies = [] if pitch.lower() == "r" else [note_frequency(n) for n in pitch.split("+")]
        steps.append((frequencies, length))
    if not steps:
        raise BuildError("a track has no notes")
    return steps


SYNTH_WAVES = ("sine", "square", "triangle", "sawtooth", "trapezium", "pluck")


def plan_music(path, rel_dir, name, palette):
    """A .music recipe: tracks of notes and chords at a tempo, mixed, played `repeat` times."""
    recipe = load_json_recipe(path)
    bpm = recipe.get("bpm", 100)
    repeat = recipe.get("repeat", 1)
    if not isinstance(bpm, (int, float)) or not 20 <= bpm <= 300:
        raise BuildError('"bpm" must be a number from 20 to 300')
    if not isinstance(repeat, int) or not 1 <= repeat <= 64:
        raise BuildError('"repeat" must be a whole number from 1 to 64')
    tracks = recipe.get("tracks")
    if not isinstance(tracks, list) or not tracks:
        raise BuildError('"tracks" must be a non-empty list')
    parsed = []
    for index, track in enumerate(tracks):
        if not isinstance(track, dict) or not isinstance(track.get("notes"), str):
            raise BuildError(f'track {index + 1} needs "notes"')
        wave = track.get("wave", "triangle")
        if wave not in SYNTH_WAVES:
            raise BuildError(f"track {index + 1}: wave must be one of {', '.join(SYNTH_WAVES)}")
        gain = track.get("gain", 0)
        if not isinstance(gain, (int, float)):
            raise BuildError(f"track {index + 1}: gain must be a number of dB")
        try:
            parsed.append((wave, gain, parse_notes(track["notes"])))
        except BuildError as error:
            raise BuildError(f"track {index + 1}: {error}")
    effects = sox_args(recipe.get("effects", []), '"effects"')
    level = level_of(recipe)
    beat = 60.0 / bpm

    def note_file(work, name, wave, frequencies, seconds):
        file = os.path.join(work, name)
        rate = ["-r", str(SAMPLE_RATE)]
        if not frequencies:
            run_tool(["sox"] + rate + ["-c", "1", "-n"] + float_wav() + [file, "trim", "0", f"{seconds:.5f}"])
            return file
        synth = ["synth", f"{seconds:.5f}"]
        for frequency in frequencies:
            synth += [wave, f"{frequency:.3f}"]
        # Each voice of a chord is a channel; remix folds them into one. The envelope keeps the
        # note from clicking at its edges (pluck decays by itself).
        release = min(seconds * 0.5, 0.25)
        envelope = ["fade", "q", "0.01", f"{seconds:.5f}", f"{release:.5f}"]
        run_tool(["sox"] + rate + ["-c", str(len(frequencies)), "-n", "-c", "1"] + float_wav() + [file]
                 + synth + ["remix", "-"] + envelope, what="sox note")
        return file

    def build(destination):
        with tempfile.TemporaryDirectory(dir=os.path.dirname(destination)) as work:
            track_files = []
            for t, (wave, gain, steps) in enumerate(parsed):
                notes = [note_file(work, f"t{t}n{i}.wav", wave, freqs, beats * beat)
                         for i, (freqs, beats) in enumerate(steps)]
                track = os.path.join(work, f"track{t}.wav")
                if len(notes) == 1:
                    shutil.copyfile(notes[0], track)
                else:
                    run_tool(["sox"] + notes + float_wav() + [track])
                track_files += ["-v", f"{10.0 ** (gain / 20.0):.5f}", track]
            mixed = os.path.join(work, "mixed.wav")
            mix = ["-m"] if len(parsed) > 1 else []
            run_tool(["sox"] + mix + track_files + float_wav() + [mixed, "repeat", str(repeat - 1)])
            finish_sound(mixed, work, effects, level, destination)

    output = join_rel(rel_dir, sound_output_name(name[: -len(".music")]))
    return [Job(output, path, "music", canonical(recipe), build, [path])]


def parse_say(text):
    """Leading "voice:", "pitch:" and "speed:" lines are settings; the rest is the line to speak."""
    settings = dict(VOICE_DEFAULTS)
    lines = text.splitlines()
    while lines:
        key, sep, value = lines[0].partition(":")
        if not sep or key.strip().lower() not in VOICE_SETTINGS:
            break
        settings[key.strip().lower()] = value.strip()
        lines.pop(0)
    spoken = " ".join(line.strip() for line in lines).strip()
    if not spoken:
        raise BuildError("nothing to say")
    for key in ("pitch", "speed"):
        if not settings[key].isdigit():
            raise BuildError(f"{key} must be a whole number")
    if not re.fullmatch(r"[A-Za-z0-9_+\-]+", settings["voice"]):
        raise BuildError(f"bad voice name {settings['voice']!r}")
    return settings, spoken


def plan_voice(path, rel_dir, name, palette):
    settings, spoken = parse_say(read_text(path))

    def build(destination):
        with tempfile.TemporaryDirectory(dir=os.path.dirname(destination)) as work:
            spoken_wav = os.path.join(work, "spoken.wav")
            # The text goes in on standard input, so that it is never read as an option.
            run_tool(["espeak-ng", "-v", settings["voice"], "-p", settings["pitch"], "-s", settings["speed"],
                      "-w", spoken_wav, "--stdin"], stdin=spoken.encode("utf-8"), what="espeak-ng")
            finish_sound(spoken_wav, work, [], str(DEFAULT_LEVEL_DB), destination)

    recipe = json.dumps([settings, spoken], sort_keys=True).encode("utf-8")
    output = join_rel(rel_dir, sound_output_name(name[: -len(".say")]))
    return [Job(output, path, "voice", recipe, build, [path])]


# ----------------------------------------------------------------------------------------------
# Copies


def plan_system_copy(path, rel_dir, name, palette):
    """X.from names an installed file (such as a packaged font) that is copied to X."""
    target = read_text(path).strip()
    if not os.path.isabs(target):
        raise BuildError(f"{target!r} is not an absolute path")
    if not os.path.isfile(target):
        raise BuildError(f"{target} does not exist (is its package installed?)")

    def build(destination):
        shutil.copyfile(target, destination)

    output = join_rel(rel_dir, name[: -len(".from")])
    return [Job(output, path, "from", target.encode("utf-8"), build, [path, target])]


def check_json(data):
    try:
        json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as error:
        raise BuildError(f"malformed JSON: {error}")


def check_xml(data):
    try:
        ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise BuildError(f"malformed XML: {error}")


def plan_copy(path, rel_dir, name, palette, output_name=None, check=None):
    """Byte-exact copy; JSON and plists are checked for well-formedness first."""

    def build(destination):
        with open(path, "rb") as handle:
            data = handle.read()
        if check:
            check(data)
        with open(destination, "wb") as handle:
            handle.write(data)

    try:
        with open(path, "rb") as handle:
            content = hashlib.sha256(handle.read()).hexdigest().encode("ascii")
    except OSError as error:
        raise BuildError(f"cannot read: {error.strerror}")
    output = join_rel(rel_dir, output_name or name)
    return [Job(output, path, "copy", content, build, [path])]


def plan_layout(path, rel_dir, name, palette):
    return plan_copy(path, rel_dir, name, palette, name[: -len(".json")], check_json)


# Suffix -> planner, tried in order (the longer suffixes first).
PLANNERS = (
    (".template.svg", None),  # read by its table
    (".table.csv", plan_variants),
    (".csb.json", plan_layout),
    (".svg", plan_svg),
    (".sfx", plan_effect),
    (".music", plan_music),
    (".say", plan_voice),
    (".from", plan_system_copy),
    (".json", lambda p, d, n, pal: plan_copy(p, d, n, pal, check=check_json)),
    (".plist", lambda p, d, n, pal: plan_copy(p, d, n, pal, check=check_xml)),
)


def canonical(data):
    return json.dumps(data, sort_keys=True, separators=(",", ":")).encode("utf-8")


def join_rel(rel_dir, name):
    return f"{rel_dir}/{name}" if rel_dir else name


def planner_for(name):
    lowered = name.lower()
    for suffix, planner in PLANNERS:
        if lowered.endswith(suffix):
            return suffix, planner
    return "", plan_copy


def plan(source_root, palette):
    """Walks the sources; returns (jobs, errors, sources that failed to plan)."""
    jobs, errors, failed = [], [], set()
    tables = set()
    templates = []
    for directory, subdirs, files in os.walk(source_root):
        subdirs[:] = sorted(d for d in subdirs if not d.startswith("."))
        rel_dir = os.path.relpath(directory, source_root).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir
        for name in sorted(files):
            if name.startswith(".") or name.lower().endswith(SKIPPED_SUFFIXES):
                continue
            if not rel_dir and name == PALETTE_FILE:
                continue
            path = os.path.join(directory, name)
            suffix, planner = planner_for(name)
            if suffix == ".template.svg":
                templates.append(path)
                continue
            if suffix == ".table.csv":
                tables.add(path[: -len(".table.csv")])
            try:
                jobs += planner(path, rel_dir, name, palette)
            except BuildError as error:
                errors.append((path, str(error)))
                failed.add(os.path.relpath(path, source_root))
    for path in templates:
        if path[: -len(".template.svg")] not in tables:
            errors.append((path, "template without a table (expected a .table.csv beside it)"))
    return jobs, errors, failed


# ----------------------------------------------------------------------------------------------
# Driver


def load_state(output_root):
    try:
        with open(os.path.join(output_root, STATE_FILE), "r", encoding="utf-8") as handle:
            state = json.load(handle)
        if isinstance(state, dict) and isinstance(state.get("outputs"), dict):
            return state["outputs"]
    except (OSError, ValueError):
        pass
    return {}


def save_state(output_root, outputs):
    path = os.path.join(output_root, STATE_FILE)
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as handle:
        json.dump({"tool_version": TOOL_VERSION, "outputs": outputs}, handle, indent=1, sort_keys=True)
    os.replace(temporary, path)


def remove_output(output_root, rel):
    path = os.path.join(output_root, *rel.split("/"))
    if os.path.isfile(path):
        os.remove(path)
    parent = os.path.dirname(path)
    while os.path.abspath(parent) != os.path.abspath(output_root):
        try:
            os.rmdir(parent)  # only when empty
        except OSError:
            break
        parent = os.path.dirname(parent)


def run_job(job, output_root, temp_root):
    """Builds into a temporary file and moves it into place, so a failure leaves no half file."""
    final = os.path.join(output_root, *job.output.split("/"))
    work = tempfile.mkdtemp(dir=temp_root)
    try:
        temporary = os.path.join(work, os.path.basename(final))
        job.build(temporary)
        if not os.path.isfile(temporary) or os.path.getsize(temporary) == 0:
            raise BuildError("the conversion produced no output")
        os.makedirs(os.path.dirname(final), exist_ok=True)
        os.replace(temporary, final)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def build(source_root, output_root, workers, force=False, verbose=False):
    """Returns the exit status: 0 when every source converted, 1 otherwise."""
    errors = []
    try:
        palette = load_palette(source_root)
    except BuildError as error:
        print(f"error: {os.path.join(source_root, PALETTE_FILE)}: {error}", file=sys.stderr)
        return 1
    jobs, plan_errors, failed_sources = plan(source_root, palette)
    errors += plan_errors

    seen = {}
    for job in jobs:
        if job.output in seen:
            errors.append((job.source, f"{job.output} is also made from {seen[job.output]}"))
        seen.setdefault(job.output, job.source)

    os.makedirs(output_root, exist_ok=True)
    old = load_state(output_root)
    new = {}
    pending = []
    for job in jobs:
        if seen[job.output] != job.source:
            continue
        fingerprint = job.fingerprint()
        entry = {"fingerprint": fingerprint, "source": os.path.relpath(job.source, source_root)}
        exists = os.path.isfile(os.path.join(output_root, *job.output.split("/")))
        if not force and exists and old.get(job.output, {}).get("fingerprint") == fingerprint:
            new[job.output] = entry
        else:
            pending.append((job, entry))
    up_to_date = len(new)

    # Outputs of deleted sources go; those of sources that failed to plan stay until they are fixed.
    removed = 0
    for rel, entry in old.items():
        if rel in seen:
            continue
        if entry.get("source", "").split(":")[0] in failed_sources:
            new[rel] = entry
            continue
        remove_output(output_root, rel)
        removed += 1
        if verbose:
            print(f"removed {rel}")

    temp_root = os.path.join(output_root, TEMP_DIR)
    os.makedirs(temp_root, exist_ok=True)
    built = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(run_job, job, output_root, temp_root): (job, entry) for job, entry in pending}
        for future in concurrent.futures.as_completed(futures):
            job, entry = futures[future]
            try:
                future.result()
            except BuildError as error:
                errors.append((job.source, str(error)))
                continue
            except OSError as error:
                errors.append((job.source, f"{error.strerror or error}: {error.filename or ''}".strip()))
                continue
            new[job.output] = entry
            built += 1
            if verbose:
                print(f"built {job.output}")
    shutil.rmtree(temp_root, ignore_errors=True)
    save_state(output_root, new)

    for source, reason in sorted(errors):
        print(f"error: {source}: {reason}", file=sys.stderr)
    print(f"assets: {built} built, {up_to_date} up to date, {removed} removed, {len(errors)} failed")
    return 1 if errors else 0


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the asset pack from its text sources.")
    parser.add_argument("source", help="the asset source folder")
    parser.add_argument("output", help="the folder that receives the built assets")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1, help="conversions at once")
    parser.add_argument("-v", "--verbose", action="store_true", help="name every output built or removed")
    parser.add_argument("--force", action="store_true", help="rebuild everything")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.source):
        print(f"error: {args.source}: not a folder", file=sys.stderr)
        return 1
    if os.path.abspath(args.output).startswith(os.path.abspath(args.source) + os.sep):
        print(f"error: {args.output}: the output folder must not lie inside the sources", file=sys.stderr)
        return 1
    return build(args.source, args.output, max(1, args.jobs), args.force, args.verbose)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
