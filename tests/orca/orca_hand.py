#!/usr/bin/python3
"""One whole hand played by keys while Orca reads the game, then what Orca spoke, from its
debug log, checked fact by fact and measured against the hand's time.

  orca_hand.py --player NAME --names NAMES_FILE --pid PID --log ORCA_LOG [--measure-only] [--listen]

The keys go by XTEST (xdotool) to the program's window; where to press is read from the
accessibility bus, as in tests/atspi/atspi_check.py. --measure-only prints the figures and
what was heard but fails no check of the speech (for a build that predates them). --listen
plays as a patient listener, who waits before each key until the voice has said all it was
given; by default the player presses on as soon as Orca has handed the marked card to speech.
Either way the speech is also played through as heard, Orca's interruptions cutting it, to
count the news that a key cut short.
Exit status: 0 passed, 1 failed.
"""

import argparse
import os
import re
import sys
import time
from datetime import datetime, timedelta

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
import atspi_check as ac  # noqa: E402

ac.check_scaled = lambda *args: None  # the board's scale is the keys stage's own check

KEY_TIMES = []  # when each key was sent, to tell what Orca said of itself from what a key brought
_press = ac.Keys.press


def _timed_press(self, *keys):
    KEY_TIMES.append(datetime.now())
    return _press(self, *keys)


ac.Keys.press = _timed_press
import pyatspi  # noqa: E402

WPM = 175  # Orca's default rate, about
RANK = r"(?:Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King|Ace)"
# Orca's line for each utterance; a key's echo has a blank before the voice.
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{.*\}|None)?\s*$")
CARD = r"(?:Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King|Ace|[2-9]|10) of (?:Clubs|Diamonds|Hearts|Spades)"


# The keys that ask for the state of the game, and how their answers begin.
ANSWERS = {"b": r"Trumps are |No trumps yet", "p": r"This trick: |No cards on the table", "g": r"Score: ",
           "l": r"Your hand: "}


def read_log(path):
    """Every utterance Orca handed to speech, as (time, text)."""
    said = []
    day = datetime.now().date()
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = SPOKEN.match(line.rstrip("\n"))
                if m and m.group(2).strip():
                    t = datetime.combine(day, datetime.strptime(m.group(1), "%H:%M:%S.%f").time())
                    said.append((t, m.group(2)))
    except OSError:
        pass
    return said


INTERRUPT = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - DEFAULT: Interrupting presentation")


def read_interrupts(path):
    """When Orca stopped its speech (a key, a move of the focus), from its log."""
    day = datetime.now().date()
    stops = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INTERRUPT.match(line)
                if m:
                    stops.append(datetime.combine(day, datetime.strptime(m.group(1), "%H:%M:%S.%f").time()))
    except OSError:
        pass
    return stops


def as_heard(said, stops, start, end):
    """Plays the hand's speech through one voice at WPM, as speech-dispatcher does: each utterance
    waits for the last, and each of Orca's interruptions cuts the one being spoken and drops the
    queue. Returns the seconds spoken and the utterances cut short or never spoken."""
    events = sorted([(t, 1, s) for t, s in said if start <= t <= end] + [(t, 0, None) for t in stops
                                                                          if start <= t <= end])
    queue, free, spoken, lost = [], start, 0.0, []
    for t, kind, text in events:
        while queue and free <= t:  # what has finished by now
            queue.pop(0)
        if kind == 0:
            for i, (b, e, x) in enumerate(queue):
                if b < t:
                    spoken -= (e - t).total_seconds()
                lost.append(x)
            queue, free = [], t
            continue
        b = max(t, free)
        e = b + timedelta(seconds=words(text) * 60.0 / WPM)
        queue.append((b, e, text))
        spoken += (e - b).total_seconds()
        free = e
    return spoken, lost


def voice_free_at(said, stops):
    """When the voice will have spoken everything Orca has handed it so far, at WPM."""
    events = sorted([(t, 1, x) for t, x in said] + [(t, 0, None) for t in stops])
    free = events[0][0] if events else datetime.now()
    for t, kind, text in events:
        free = t if kind == 0 else max(t, free) + timedelta(seconds=words(text) * 60.0 / WPM)
    return free


class Ear:
    """What Orca has said, read from its log as it grows. The waits are long: on a busy machine
    Orca can be seconds behind the game, and a wait ends as soon as the line is there."""

    def __init__(self, path, patient=False):
        self.path = path
        self.patient = patient

    def said(self):
        return read_log(self.path)

    def mark(self):
        return len(self.said())

    def since(self, mark):
        return [t for _, t in self.said()[mark:]]

    def hear_out(self, seconds=12):
        """With --listen, waits as a patient listener does before the next key, until the voice
        has said all it was given (a key stops Orca's speech, and what is queued is lost)."""
        if self.patient:
            ac.wait_for(lambda: datetime.now() >= voice_free_at(self.said(), read_interrupts(self.path)) or None,
                        seconds, step=0.1)

    def wait(self, pattern, mark, seconds):
        rx = re.compile(pattern)
        return ac.wait_for(lambda: next((t for t in self.since(mark) if rx.search(t)), None), seconds, step=0.1)


def words(text):
    return len(re.findall(r"[A-Za-z0-9]+(?:'[a-z]+)?", text))


def measure(said, start, end, title):
    part = [(t, s) for t, s in said if start <= t <= end]
    n_words = sum(words(s) for _, s in part)
    seconds = (end - start).total_seconds()
    speech = n_words * 60.0 / WPM
    notif = sum(1 for _, s in part if s.lower().startswith("notification"))
    ac.log("note  %s: %.1f s of play, %d utterances, %d words (%d begin 'notification'): %.1f s of speech at"
           " %d words a minute, %.0f%% of the hand's time" % (title, seconds, len(part), n_words, notif, speech,
                                                               WPM, 100.0 * speech / max(seconds, 1)))
    return seconds, speech


def report_rows(hand_said, player, robots, answers, opened, turns):
    """The figures of a hand's speech, fact by fact, for the record (the answers to the keys
    that ask for the state left out: they say again what was said). `robots` are the seats as
    the news says them."""
    text = "\n".join(s for _, s in hand_said)
    for a in answers:
        text = text.replace(a, "")
    seats = "|".join(map(re.escape, [player] + robots))
    robot_seated = len(re.findall(r"(?:%s)(?:,| played| plays) (?:%s|%s)\b" % ("|".join(map(re.escape, robots)),
                                                                              CARD, RANK), text))
    robot_named = robot_seated + len(re.findall(r"Card being played is", text))
    own = len(re.findall(r"%s(?:,| played| plays) (?:%s|%s)\b" % (re.escape(player), CARD, RANK), text))
    bids = len(re.findall(r"(?:%s) bids \d+" % "|".join(map(re.escape, robots)), text))
    contracts = len(re.findall(r"Contracts: ", text))
    trumps = len(re.findall(r"Trumps: (?:Hearts|Diamonds|Clubs|Spades)", text))
    dealer = len(re.findall(r"(?:%s) is dealing" % seats, text))
    ac.log("row   robots' cards named %d/39, with the seat %d/39; own card confirmed %d/13; robots' bids %d/3,"
           " contracts %d; trumps spoken %d, dealer %d; the marked card as the turn opens %d/%d"
           % (robot_named, robot_seated, own, bids, contracts, trumps, dealer, opened, turns))


def seat_names(path):
    """The player, West, North and East as the news says them: a robot under its default name
    by its direction alone."""
    with open(path, encoding="utf-8", errors="replace") as f:
        names = re.findall(r'"([^"]*)"', f.read())[:4]
    return [n[:-4] if i and n == d + " Bot" else n for i, (n, d) in enumerate(zip(names, ["", "West", "North", "East"]))]


# What the reader says as the focus moves: a card, its place, a bid, the window.
FOCUS = re.compile(r"(?:%s|(?:not playable, )?\d+ of \d+(?:, \d+ \w+)?|Bid \d+ push button|.* push button|Larkspur frame)\.?"
                   % CARD)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--names", required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--measure-only", action="store_true")
    parser.add_argument("--listen", action="store_true")
    args = parser.parse_args()
    strict = not args.measure_only
    ear = Ear(args.log, args.listen)
    player, west, north, east = seat_names(args.names)
    robots = [west, north, east]

    def expect(ok, what):
        return ac.check(ok, what) if strict else (ac.log(("ok    " if ok else "miss  ") + what) or ok)

    app = ac.wait_for(ac.find_app, 20)
    if not ac.check(app is not None, "the application 'Larkspur' is on the accessibility bus"):
        return 1
    pyatspi.Registry.registerEventListener(ac.on_name_change, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(ac.on_focus, "focus:")
    main_window = ac.wait_for(lambda: ac.main_window(app), 10)
    if not ac.check(main_window is not None, "the main window 'Larkspur' is on screen"):
        return 1
    keys = ac.Keys()
    found = ac.wait_for(lambda: ac.xdotool("search", "--all", "--onlyvisible", "--pid", str(args.pid),
                                           "--name", "^Larkspur$"), 10)
    if found and ac.xdotool("getwindowfocus") != found[:1]:
        ac.xdotool("windowfocus", "--sync", found[0])

    # Start-up: the welcome text, then the first key heard.
    expect(bool(ear.wait(r"Welcome to Larkspur", 0, 30)), "the welcome text is spoken at start-up")
    ac.pump(1.5)
    mark = ear.mark()
    keys.press("Right")
    heard = ear.wait(r"screen not show in future", mark, 10)
    expect(bool(heard), "the first key after start-up is heard: the marked button is said (%r)" % heard)

    # The deal and the bidding.
    mark = ear.mark()
    started = datetime.now()
    keys.press("F2")
    if not ac.wait_to_hear(app, player + " please make your bid", 0, 60, "bidding by keys"):
        return 1
    ac.pump(1.0)
    ear.hear_out()
    m = ear.mark()
    keys.press("b")  # the trumps and the bids so far, asked during the bidding
    bidding_answer = ear.wait(ANSWERS["b"], m, 10)
    ac.pump(1.0)
    ear.hear_out()
    keys.press("3")
    ac.wait_for(lambda: ac.name(ac.focused_button(app)) == "Bid 3", 2, step=0.05)
    keys.press("Return")
    play = ac.KeyHand(app, main_window, player, keys, None)
    turn_mark = [ear.mark()]
    opened_turns = []
    seat_card = re.compile(r"(?:%s), (?:%s|%s)\b|Contracts: | wins\b" % ("|".join(map(re.escape, [player] + robots)),
                                                                     CARD, RANK))

    asked_rx = re.compile("|".join(ANSWERS.values()))

    def listen():
        # A blind player hears the robots' cards and then the card under the mark, which says the
        # turn, before pressing a key; on a busy machine Orca can be seconds behind the game.
        def heard():
            said = ear.since(turn_mark[0])
            # an answer to a key asked meanwhile says again what was news
            news = [i for i, s in enumerate(said) if seat_card.search(asked_rx.split(s)[0])]
            after = said[news[-1]:] if news else said
            return any("Your turn, " in s for s in after) or any(re.fullmatch(CARD + r"\.?", s) for s in after[1:]) \
                or None

        opened_turns.append(bool(ac.wait_for(heard, 8, step=0.1)))
        ear.hear_out()

    play.listen = listen
    asked = {}
    for turn in range(1, 14):
        if not play.turn(turn):
            break
        turn_mark[0] = ear.mark()
        if turn == 3:
            # the questions a player asks mid-hand, each answered without leaving it
            for key, answer in ANSWERS.items():
                ac.pump(0.5)
                ear.hear_out()
                m = ear.mark()
                keys.press(key)
                asked[key] = ear.wait(answer, m, 10)
    dialog = ac.wait_for(lambda: ac.open_dialog(app, main_window), 40)
    ended = datetime.now()
    ac.check(bool(dialog), "after the last trick the Scores dialog opens")
    ac.pump(6.0)  # the dialog is read out
    dialog_said = ear.since(ear.mark() - 0)
    scores_mark = ear.mark()
    second = ear.mark()
    if dialog:
        keys.press("Return")
        ac.wait_for(lambda: ac.open_dialog(app, main_window) is None, 5)
        ear.wait(r"Trumps", second, 30)
        ac.pump(2.0)
    said = ear.said()

    # --- what was heard ---
    hand_window = [(t, s) for t, s in said if started <= t <= ended + timedelta(seconds=6)]
    hand = [s for _, s in hand_window]
    heard_answers = [(k, a) for k, a in [("b", bidding_answer)] + list(asked.items()) if a]
    text = "\n".join(hand)
    ac.log("note  Orca spoke %d utterances from F2 to the Scores dialog read out:" % len(hand))
    for s in hand:
        ac.log("      | " + s)
    measure(said, started, ended, "the hand")
    in_hand = [(t, x) for t, x in said if started <= t <= ended]
    answers = [re.search(r"(?:%s).*" % ANSWERS[k], a).group(0) for k, a in heard_answers]
    opened, turns = sum(opened_turns), len(opened_turns)
    report_rows([(t, x) for t, x in hand_window], player, robots, answers, opened, turns)
    expect(turns >= 13 and opened == turns, "each turn that opens says the marked card (%d of %d)" % (opened, turns))
    # where the words went: the reader's own words as the focus moved, its echo of the keys,
    # the dialog, the game's news, and the answers to the keys that ask for the state
    parts = {"focus": 0, "key echo": 0, "dialog": 0, "news": 0, "answers": 0}
    for _, x in in_hand:
        if x.startswith("alert") or "have scored" in x:
            parts["dialog"] += words(x)
        elif re.fullmatch(r"\S+ ", x):
            parts["key echo"] += words(x)
        elif FOCUS.fullmatch(x) or x.startswith("Click to make"):
            parts["focus"] += words(x)
        else:
            answer = sum(words(a) for a in answers if a in x)
            parts["answers"] += answer
            parts["news"] += words(x) - answer
    ac.log("note  the words by source: %s" % ", ".join("%s %d" % kv for kv in parts.items()))
    # As a listener hears it: Orca stops speaking at each key, so what is still queued is lost.
    spoken, lost = as_heard(said, read_interrupts(args.log), started, ended)
    lost_news = [x for x in lost if not (FOCUS.fullmatch(x) or re.fullmatch(r"\S+ ", x) or x.startswith("Click"))]
    ac.log("note  as heard: %.1f s of speech in %.1f s of play (%.0f%%); cut short or never spoken: %d utterances,"
           " %d of them news or answers: %r" % (spoken, (ended - started).total_seconds(),
                                               100.0 * spoken / max((ended - started).total_seconds(), 1), len(lost),
                                               len(lost_news), lost_news))
    # The facts are checked in the game's own news: the keys' answers say them again.
    for a in answers:
        text = text.replace(a, "")

    expect(re.search(r"is dealing", text) is not None, "the dealer is spoken at the deal")
    expect(re.search(r"Trumps: (Hearts|Diamonds|Clubs|Spades)", text) is not None, "the trumps are spoken at the deal")
    for r in robots:
        expect(re.search(re.escape(r) + r" bids \d+", text) is not None, "%s's bid is spoken" % r)
    prompt = next((i for i, s in enumerate(hand) if "please make your bid" in s), None)
    # The bidding goes round from the dealer's left: North bids before the player unless the
    # player is first (East dealt) or North dealt.
    dealt = re.search(r"(%s) is dealing" % "|".join(map(re.escape, [player] + robots)), text)
    north_first = bool(dealt) and dealt.group(1) in (player, west)
    partner_bid = next((i for i, s in enumerate(hand) if re.search(re.escape(north) + r" bids \d+", s)), None)
    expect(re.search(r"How many tricks can you make\?", text) is not None, "the bid panel's question is spoken")
    expect(re.search(r"Contracts?:", text) is not None, "the contracts are spoken")
    # "West Bot, Ace of Spades", and "North Bot, Three" for a card that follows the suit led
    plays = re.findall(r"(%s), (%s|%s)\b" % ("|".join(map(re.escape, [player] + robots)), CARD, RANK), text)
    by_seat = {s: sum(1 for p, _ in plays if p == s) for s in [player] + robots}
    expect(all(v == 13 for v in by_seat.values()), "each seat's 13 cards are spoken with the seat (%r)" % by_seat)
    whole = [p for p in plays if " of " in p[1]]  # a rank alone may come twice, in two suits
    expect(len(whole) == len(set(whole)), "no card played is spoken twice")
    winners = re.findall(r"(?:%s) wins\b" % "|".join(map(re.escape, [player] + robots)), text)
    expect(len(winners) >= 12, "each trick's winner is spoken (%d)" % len(winners))
    expect(re.search(r", \d+ of \d+", text) is not None, "a card in the hand is spoken with its place ('3 of 13')")
    ac.log("note  asked mid-hand: %r" % asked)
    for key, what in [("b", "the trumps and contracts"), ("p", "the trick so far"), ("g", "the score"),
                      ("l", "the cards left in each suit")]:
        expect(bool(asked.get(key)), "%s says %s (%r)" % (key, what, asked.get(key)))
    if partner_bid is not None and prompt is not None:
        ac.log("note  the partner's bid at utterance %d, the player's prompt at %d" % (partner_bid, prompt))
        if north_first:
            expect(partner_bid < prompt, "the partner's bid is spoken before the player's turn to bid")
    scores = [s for t, s in said if t >= started and "have scored" in s]
    expect(len(scores) == 1, "the Scores dialog's message is spoken once (%d times)" % len(scores))
    later = [s for t, s in said if t > ended]
    ac.log("note  after the hand: %r" % later[:40])
    expect(any("is dealing" in s for s in later) and any("Trumps: " in s for s in later),
           "the next deal's dealer and trumps are spoken too")
    if failures():
        return 1
    ac.log("all checks passed")
    return 0


def failures():
    if ac.failures:
        ac.log("%d check(s) failed:" % len(ac.failures))
        for f in ac.failures:
            ac.log("  " + f)
    return ac.failures


if __name__ == "__main__":
    sys.exit(main())
