#!/usr/bin/python3
"""What adapting the model to a voice would gain: the benchmark judged per session (a voice in one
condition) with a speaker transform (MLLR) estimated on that session's right takes of the other
half of its words, against the same sessions without it. A take counts only in the half whose
transform never saw its audio.

usage: adapt_by_voice.py SET WORKDIR [--changes]   (SET: first, sixth, words, ... as built by
tools/speech-testset.sh; run from the source folder after ninja -C build-release)

Needs the Debian packages sphinxtrain (bw, mllr_solve), sphinxbase-utils (sphinx_fe), pocketsphinx
(pocketsphinx_mdef_convert), sox and python3-numpy. The transforms are estimated with the right
words known, as from takes already judged right; the product does not adapt yet."""
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys

MODEL = '/usr/share/pocketsphinx/model/en-us/en-us'
DICT = '/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict'
BENCH = 'build-release/bench/speech/bench_speech_accuracy'
TRAIN = '/usr/lib/sphinxtrain'
HERE = os.path.dirname(os.path.abspath(__file__))


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def prepare_model(work):
    """The model with the text model definition and the mixture weights bw needs."""
    hmm = os.path.join(work, 'hmm')
    if not os.path.exists(os.path.join(hmm, 'mixture_weights')):
        shutil.copytree(MODEL, hmm, dirs_exist_ok=True)
        run('pocketsphinx_mdef_convert', '-text', os.path.join(MODEL, 'mdef'), os.path.join(hmm, 'mdef.txt'))
        run(os.path.join(HERE, 'sendump_to_mixw.py'), os.path.join(MODEL, 'sendump'), os.path.join(hmm, 'mixture_weights'))
    return hmm


def voice(path):
    return os.path.basename(path).split('-')[0]


def take_id(path):
    return os.path.basename(path).rsplit('.', 1)[0]


def words_of(rows):
    return sorted(set(r[1] for r in rows if r[0] == 'right'))


def estimate(work, hmm, tag, adaptation):
    """An MLLR transform from these right takes (kind, active, said, condition, part, path)."""
    acc = os.path.join(work, 'acc_' + tag)
    os.makedirs(acc, exist_ok=True)
    for r in adaptation:
        raw = os.path.join(work, 'raw', take_id(r[5]) + '.raw')
        if not os.path.exists(raw):
            run('sox', r[5], '-t', 'raw', '-e', 'signed', '-b', '16', '-r', '16000', raw)
    with open(os.path.join(acc, 'ctl'), 'w') as f:
        f.writelines(take_id(r[5]) + '\n' for r in adaptation)
    with open(os.path.join(acc, 'lsn'), 'w') as f:
        f.writelines('<s> %s </s> (%s)\n' % (r[2], take_id(r[5])) for r in adaptation)
    run('sphinx_fe', '-argfile', os.path.join(hmm, 'feat.params'), '-samprate', '16000', '-c', os.path.join(acc, 'ctl'),
        '-di', os.path.join(work, 'raw'), '-do', os.path.join(work, 'mfc'), '-ei', 'raw', '-eo', 'mfc', '-raw', 'yes')
    run(os.path.join(TRAIN, 'bw'), '-hmmdir', hmm, '-moddeffn', os.path.join(hmm, 'mdef.txt'), '-ts2cbfn', '.ptm.',
        '-feat', '1s_c_d_dd', '-svspec', '0-12/13-25/26-38', '-cmn', 'batch', '-agc', 'none', '-dictfn', DICT,
        '-fdictfn', os.path.join(hmm, 'noisedict'), '-ctlfn', os.path.join(acc, 'ctl'), '-lsnfn', os.path.join(acc, 'lsn'),
        '-cepdir', os.path.join(work, 'mfc'), '-accumdir', acc)
    out = os.path.join(work, 'mllr_' + tag)
    run(os.path.join(TRAIN, 'mllr_solve'), '-meanfn', os.path.join(hmm, 'means'), '-varfn', os.path.join(hmm, 'variances'),
        '-outmllrfn', out, '-accumdir', acc)
    return out


def bench(work, tag, rows, transform):
    manifest = os.path.join(work, 'man_%s.tsv' % tag)
    with open(manifest, 'w') as f:
        f.writelines('\t'.join(r) + '\n' for r in rows)
    scores = os.path.join(work, 'sc_%s.tsv' % tag)
    run(BENCH, manifest, '--jobs', '1', '--scores', scores, *(['--speaker-transform', transform] if transform else []))
    verdicts = {}
    for line in open(scores):
        g = line.rstrip('\n').split('\t')
        if len(g) > 7:  # kind, ..., part, active, said, verdict, ..., file
            verdicts[(g[0], g[4], g[5], g[-1])] = (g[3], g[6])
    return verdicts


def session(work, hmm, key, rows):
    """(kind, part, verdict without, verdict with, take) for each take of the session counted."""
    tag = '%s_%s' % key
    base = bench(work, tag + '_base', rows, None)
    words = words_of(rows)
    out = []
    for half in (0, 1):
        tested = set(w for i, w in enumerate(words) if i % 2 == half)
        adaptation = [r for r in rows if r[0] == 'right' and r[1] not in tested]
        seen = set(r[5] for r in adaptation)
        adapted = bench(work, '%s_%d' % (tag, half), rows, estimate(work, hmm, '%s_%d' % (tag, half), adaptation))
        for k, (part, verdict) in base.items():
            if k[1] in tested and k[3] not in seen and k in adapted:
                out.append((k[0], part, verdict, adapted[k][1], '%s %s <- %s' % (tag, k[1], k[2])))
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    work = os.path.abspath(sys.argv[2])
    for d in ('raw', 'mfc'):
        os.makedirs(os.path.join(work, d), exist_ok=True)
    hmm = prepare_model(work)
    name = 'speech-testset' if sys.argv[1] == 'first' else 'speech-testset-' + sys.argv[1]
    sessions = collections.defaultdict(list)
    for line in open(os.path.join('build-release', name, 'manifest.tsv')):
        r = line.rstrip('\n').split('\t')
        sessions[(voice(r[5]), r[3])].append(r)
    keys = [k for k in sorted(sessions) if words_of(sessions[k]) and k[0] not in ('foreign', 'nonspeech')]
    results = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        for r in pool.map(lambda k: session(work, hmm, k, sessions[k]), keys):
            results += r
    judged = lambda kind, verdict: (verdict == 'accepted') == kind.startswith('right')
    table = collections.Counter()
    for kind, part, without, with_, _ in results:
        table[(kind, part, 'n')] += 1
        table[(kind, part, 'without')] += judged(kind, without)
        table[(kind, part, 'with')] += judged(kind, with_)
    print('| input | part | judged as it should, without | with the voice\'s transform |')
    print('|---|---|---|---|')
    for kind, part in sorted(set(k[:2] for k in table)):
        n = table[(kind, part, 'n')]
        cell = lambda c: '%.1f %% (%d/%d)' % (100 * table[(kind, part, c)] / n, table[(kind, part, c)], n)
        print('| %s | %s | %s | %s |' % (kind, part, cell('without'), cell('with')))
    if '--changes' in sys.argv:
        for kind, part, without, with_, take in sorted(results):
            if judged(kind, without) != judged(kind, with_):
                print('gained' if judged(kind, with_) else 'lost', kind, part, take)


if __name__ == '__main__':
    main()
