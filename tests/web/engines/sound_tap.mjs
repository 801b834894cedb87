// SPDX-License-Identifier: MIT
// What the page's speaker really sounds: every audio context the page makes
// gets a recorder on its audio thread (an AudioWorklet), and every node the
// page connects to the context's output is connected to the recorder too,
// which notes each stretch of sound, counted in the context's samples: its
// length in ms, and where it began and ended on the context's clock (s).
// Installed in the page before its first key (the context is made then);
// `window.nascoraSounds.ready` tells when the recorder runs;
// `window.nascoraAudio` is the context.
export function tapSound() {
    if (window.nascoraSounds) return;
    const sounds = window.nascoraSounds = [];
    sounds.ready = false;
    // The recorder: a stretch ends where 10 ms of silence follow it.
    const source = `registerProcessor('nascora-recorder', class extends AudioWorkletProcessor {
        constructor() { super(); this.from = -1; this.last = -1; }
        process(inputs) {
            if (!this.alive) this.port.postMessage({ alive: (this.alive = true) });
            const input = inputs[0] && inputs[0][0];
            const quiet = sampleRate / 100;
            for (let i = 0; i < (input ? input.length : 128); ++i) {
                const at = currentFrame + i;
                if (input && input[i] !== 0) {
                    if (this.from < 0) this.from = at;
                    this.last = at;
                } else if (this.from >= 0 && at - this.last > quiet) {
                    this.port.postMessage({ ms: ((this.last - this.from + 1) / sampleRate) * 1000,
                                            from: this.from / sampleRate, to: (this.last + 1) / sampleRate,
                                            rate: sampleRate });
                    this.from = -1;
                }
            }
            return true;
        }
    });`;
    const module = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const recorders = new Map();
    const Original = window.AudioContext || window.webkitAudioContext;
    window.AudioContext = class extends Original {
        constructor(...args) {
            super(...args);
            window.nascoraAudio = this;
            this.audioWorklet.addModule(module).then(() => {
                const recorder = new AudioWorkletNode(this, 'nascora-recorder');
                // Ready once the audio thread runs it.
                recorder.port.onmessage = (event) => {
                    if (event.data.alive) sounds.ready = true;
                    else sounds.push(event.data);
                };
                // Kept running by its output, silent, on the destination.
                connect.call(recorder, this.destination);
                recorders.set(this, recorder);
            });
        }
    };
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
        const result = connect.call(this, target, ...rest);
        const recorder = target instanceof AudioDestinationNode && recorders.get(target.context);
        if (recorder && this !== recorder) connect.call(this, recorder);
        return result;
    };
}
